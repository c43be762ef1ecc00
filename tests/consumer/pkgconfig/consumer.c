/* A C program built with nothing but the flags pkg-config gives. */
#include <student_deque.h>

#include <stdio.h>
#include <string.h>

int main(void) {
    Deque *dq = cria_Deque();
    aluno al;
    aluno got;
    int ok;
    memset(&al, 0, sizeof al);
    al.matricula = 7;
    ok = insereInicio_Deque(dq, al) == 1 && consultaFinal_Deque(dq, &got) == 1 &&
         got.matricula == 7 && removeFinal_Deque(dq) == 1 && Deque_vazia(dq) == 1;
    libera_Deque(dq);
    puts(ok ? "consumer: ok" : "consumer: wrong results");
    return ok ? 0 : 1;
}
