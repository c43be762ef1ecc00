// Runs the deque beside std::deque<aluno> as a model: every operation is
// applied to both, and any difference in a result, the size, the emptiness,
// either end or the listing is reported as text.
#ifndef MODEL_H
#define MODEL_H

#include "student_deque.h"

#include <cstdint>
#include <deque>
#include <string>

enum class Op : std::uint8_t {
    cria, // with a deque already held: a second one, which must start empty
    libera,
    tamanho,
    vazia,
    cheia,
    insereFinal,
    insereInicio,
    removeInicio,
    removeFinal,
    consultaInicio,
    consultaFinal,
    imprime,
};
constexpr int op_count = 12;

const char *op_name(Op op);

class ModelChecker {
  public:
    // Starts with no deque: apply Op::cria first. With arms_failures the
    // checker itself makes the allocations it is told to fail fail; without,
    // the caller has armed the allocator and only says which calls will fail.
    explicit ModelChecker(bool arms_failures = true) : arms_failures_(arms_failures) {}
    ~ModelChecker();
    ModelChecker(const ModelChecker &) = delete;
    ModelChecker &operator=(const ModelChecker &) = delete;

    // Applies op with al as the record to insert; with fail_allocation the
    // allocation the call makes is refused. Returns "" when the deque
    // and the model agree afterwards, else what differs.
    std::string apply(Op op, const aluno &al, bool fail_allocation);

    // Empties the deque, alternating ends, comparing each record on the way.
    std::string drain_alternately();

    int size() const { return static_cast<int>(model_.size()); }

  private:
    std::string check_state() const;
    std::string check_listing() const;
    std::string insert(bool front, const aluno &al, bool fail_allocation);
    std::string query(bool front) const;
    std::string remove(bool front);
    std::string create(bool fail_allocation);

    bool arms_failures_;
    Deque *dq_ = nullptr;
    std::deque<aluno> model_; // always empty while dq_ is null
};

#endif
