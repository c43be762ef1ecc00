// The steps inside a call: the learner's copy of the module calls
// explora_passo after each line of an insertion or a removal that assigns a
// link or the count, or frees a node (passos.cmake marks them in a copy of
// the source), so that its frames can show each step as the code makes it.
#ifndef PASSOS_H
#define PASSOS_H

namespace passos {

// Who is told of each step: the line of the module's source just run, the
// handle and the function's node no. Null: nobody, and steps cost a test.
using Observador = void (*)(void *dados, int linha, const void *dq, const void *no);
void observa(Observador quem, void *dados);

// The text of a line of the module's source, as the copy was made from it.
const char *linha(int numero);

} // namespace passos

#endif
