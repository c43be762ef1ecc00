/* A C program of another project: built with nothing but the flags pkg-config
 * gives, and by the C projects that find the package or add the sources. */
#include <student_deque.h>

#include <stdio.h>

/* Every field zero, as a static object starts. */
static const aluno empty;

int main(void) {
    Deque *dq = cria_Deque();
    aluno al = empty;
    aluno got = empty;
    int ok;
    al.matricula = 7;
    ok = insereInicio_Deque(dq, al) == 1 && consultaFinal_Deque(dq, &got) == 1 &&
         got.matricula == 7 && removeFinal_Deque(dq) == 1 && Deque_vazia(dq) == 1;
    libera_Deque(dq);
    puts(ok ? "consumer: ok" : "consumer: wrong results");
    return ok ? 0 : 1;
}
