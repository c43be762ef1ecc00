/* The public header used from C: it must compile as C11 on its own and link
 * against the library. */
#include "student_deque.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>

/* The version is three macros the preprocessor can compare: an undefined
 * one would read as 0 in #if, so each must be defined, and the major
 * version is never 0. Their values are checked with every other statement
 * of the version (docs_facts). */
#if !defined(STUDENT_DEQUE_VERSION_MAJOR) || !defined(STUDENT_DEQUE_VERSION_MINOR) ||              \
    !defined(STUDENT_DEQUE_VERSION_PATCH) || !defined(STUDENT_DEQUE_VERSION_SNAPSHOT)
#error "the header does not define its version"
#elif STUDENT_DEQUE_VERSION_MAJOR < 1
#error "the header's major version is not a number of 1 or more"
#elif STUDENT_DEQUE_VERSION_SNAPSHOT != 0 && STUDENT_DEQUE_VERSION_SNAPSHOT != 1
#error "the header's snapshot mark is neither 0 nor 1"
#endif

/* Every field zero, as a static object starts. */
static const aluno empty;

static int check(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "failed: %s\n", what);
    }
    return ok ? 0 : 1;
}

/* Where float arithmetic is done in double (FLT_EVAL_METHOD 1, as on s390x)
 * an == between floats promotes both; here the promotion is explicit, and
 * exact, everywhere. */
static int same_mark(float got, float want) { return (double)got == (double)want; }

int main(void) {
    aluno al = empty;
    aluno got = empty;
    int failures = 0;
    Deque *dq = cria_Deque();

    al.matricula = 12;
    strcpy(al.nome, "Cecilia");
    al.n1 = 8.5f;

    /* The record's layout is part of the interface C and C++ share. */
    failures += check(sizeof(aluno) == 48 && offsetof(aluno, matricula) == 0 &&
                          offsetof(aluno, nome) == 4 && offsetof(aluno, n1) == 36 &&
                          offsetof(aluno, n2) == 40 && offsetof(aluno, n3) == 44,
                      "record layout");
    failures += check(dq != NULL, "cria_Deque");
    failures += check(Deque_vazia(dq) == 1 && Deque_cheia(dq) == 0, "new deque is empty");
    failures += check(insereFinal_Deque(dq, al) == 1, "insereFinal_Deque");
    al.matricula = 11;
    failures += check(insereInicio_Deque(dq, al) == 1, "insereInicio_Deque");
    failures += check(tamanho_Deque(dq) == 2, "tamanho_Deque");
    failures += check(consultaInicio_Deque(dq, &got) == 1 && got.matricula == 11, "front");
    failures += check(consultaFinal_Deque(dq, &got) == 1 && got.matricula == 12, "back");
    failures += check(strcmp(got.nome, "Cecilia") == 0 && same_mark(got.n1, 8.5f), "record copied");
    imprime_Deque(dq);
    failures += check(removeInicio_Deque(dq) == 1 && removeFinal_Deque(dq) == 1, "removals");
    failures += check(removeFinal_Deque(dq) == 0 && tamanho_Deque(dq) == 0, "empty again");
    libera_Deque(dq);
    return failures == 0 ? 0 : 1;
}
