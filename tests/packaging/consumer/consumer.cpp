// A C++ program of another project that uses the installed module.
#include <student_deque.h>

#include <cstdio>
#include <cstring>

int main() {
    Deque *dq = cria_Deque();
    aluno al;
    // Zeroes the fields that are never set below.
    std::memset(&al, 0, sizeof al);
    al.matricula = 41;
    insereFinal_Deque(dq, al);
    al.matricula = 40;
    insereInicio_Deque(dq, al);
    aluno got;
    // The deque holds 40, 41 from front to back; && lets got be read only after a query has
    // returned 1.
    const bool ok = tamanho_Deque(dq) == 2 && consultaInicio_Deque(dq, &got) == 1 &&
                    got.matricula == 40 && consultaFinal_Deque(dq, &got) == 1 &&
                    got.matricula == 41;
    libera_Deque(dq);
    std::puts(ok ? "consumer: ok" : "consumer: wrong results");
    return ok ? 0 : 1;
}
