/*
 * A double-ended queue of student records.
 *
 * Records go in and come out by value at either end; the deque never keeps a
 * pointer into the caller's storage and never hands out one into its own.
 * Every operation accepts a null handle. Operations that can fail return 1 on
 * success and 0 on failure, and a failure changes nothing.
 */
#ifndef STUDENT_DEQUE_H
#define STUDENT_DEQUE_H

/* The version of this interface and its library. A new major version may
 * break programs built against an older one; minor and patch ones do not.
 * STUDENT_DEQUE_VERSION_SNAPSHOT is 1 between releases, where the code is a
 * snapshot taken after release MAJOR.MINOR.PATCH and may differ from it,
 * and 0 in a release. */
#define STUDENT_DEQUE_VERSION_MAJOR 1
#define STUDENT_DEQUE_VERSION_MINOR 2
#define STUDENT_DEQUE_VERSION_PATCH 0
#define STUDENT_DEQUE_VERSION_SNAPSHOT 1

/* Marks the operations a shared build exports. A shared build defines it (to
 * the platform's export attribute, and for its users on Windows to the import
 * one); a static build or a plain copy of these files leaves it empty. */
#ifndef STUDENT_DEQUE_API
#define STUDENT_DEQUE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A student record: a plain value, always copied whole. A name that fills
 * all 30 characters with no NUL (as strncpy leaves a long one) is still
 * stored and copied whole, and listed as those 30 characters: no byte past
 * the field is read. */
typedef struct aluno {
    int matricula; /* registration number */
    char nome[30]; /* name, NUL-terminated: at most 29 characters */
    float n1;      /* first mark */
    float n2;      /* second mark */
    float n3;      /* third mark */
} aluno;

/* The opaque handle of one deque. */
typedef struct Deque Deque;

/* A new, empty deque; null if the handle cannot be allocated. */
STUDENT_DEQUE_API Deque *cria_Deque(void);

/* Releases every record and the handle. A null handle does nothing. The
 * handle must not be used afterwards. */
STUDENT_DEQUE_API void libera_Deque(Deque *dq);

/* The number of records, in constant time; 0 for a null handle. */
STUDENT_DEQUE_API int tamanho_Deque(const Deque *dq);

/* 1 if the deque is empty or the handle is null, else 0. */
STUDENT_DEQUE_API int Deque_vazia(const Deque *dq);

/* Always 0, for a null handle too: a deque has no capacity limit. */
STUDENT_DEQUE_API int Deque_cheia(const Deque *dq);

/* Adds a copy of al at the back. 0 for a null handle, when no memory is left
 * or when the count would overflow; the deque is then unchanged. */
STUDENT_DEQUE_API int insereFinal_Deque(Deque *dq, aluno al);

/* Adds a copy of al at the front. Fails as insereFinal_Deque does, changing
 * nothing. */
STUDENT_DEQUE_API int insereInicio_Deque(Deque *dq, aluno al);

/* Removes the front record. 0 for a null handle or an empty deque. */
STUDENT_DEQUE_API int removeInicio_Deque(Deque *dq);

/* Removes the back record. 0 for a null handle or an empty deque. */
STUDENT_DEQUE_API int removeFinal_Deque(Deque *dq);

/* Copies the front record into *al. 0 for a null handle, an empty deque or a
 * null al, leaving *al untouched. */
STUDENT_DEQUE_API int consultaInicio_Deque(const Deque *dq, aluno *al);

/* Copies the back record into *al. 0 for a null handle, an empty deque or a
 * null al, leaving *al untouched. */
STUDENT_DEQUE_API int consultaFinal_Deque(const Deque *dq, aluno *al);

/* Prints every record from front to back on standard output, four lines a
 * record. An empty deque or a null handle prints nothing. The records go
 * through the C library's stdout, so a write that fails is not reported here:
 * it stays in the stream's error indicator (ferror(stdout), or fflush(stdout)
 * returning EOF), and a pipe whose reader has gone raises SIGPIPE unless the
 * caller handles or ignores it. The deque is unchanged either way. */
STUDENT_DEQUE_API void imprime_Deque(const Deque *dq);

#ifdef __cplusplus
}
#endif

#endif /* STUDENT_DEQUE_H */
