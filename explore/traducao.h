// The program's messages in the learner's language, by GNU gettext where
// the build has it (its catalogues under po/); elsewhere, and in the C
// locale, in English. traduz marks a message for xgettext and gives its
// translation; preenche puts the values in its {1}, {2}... so that a
// translation may put them in another order.
#ifndef TRADUCAO_H
#define TRADUCAO_H

#include <initializer_list>
#include <string>

// The messages' language from the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), and the catalogue installed beside the program.
void traducao_do_ambiente();

const char *traduz(const char *mensagem);

std::string preenche(const std::string &modelo, std::initializer_list<std::string> valores);

#endif
