// Runs the deque beside std::deque<aluno> as a model: every operation is
// applied to both, and any difference in a result, the size, the emptiness,
// either end or the listing is reported as text.
#ifndef MODEL_H
#define MODEL_H

#include "student_deque.h"

#include <deque>
#include <string>
#include <vector>

class ModelChecker {
  public:
    // Starts with no deque: create one first. With arms_failures the
    // checker itself makes the allocations it is told to fail fail; without,
    // the caller has armed the allocator and only says which calls will fail.
    explicit ModelChecker(bool arms_failures = true) : arms_failures_(arms_failures) {}
    ~ModelChecker();
    ModelChecker(const ModelChecker &) = delete;
    ModelChecker &operator=(const ModelChecker &) = delete;

    // Each call applies one operation to the deque and to the model, with
    // the allocation it makes refused when fail_allocation is set, and
    // returns "" when the two agree afterwards, else what differs.

    // A new deque when none is held; otherwise a second, independent one
    // that must start empty and leave the first as it was.
    std::string create(bool fail_allocation);
    std::string release();
    std::string insert(bool front, const aluno &al, bool fail_allocation);
    std::string remove(bool front);
    std::string query(bool front) const;
    // The size, both predicates and both ends.
    std::string check_state() const;
    std::string check_listing() const;

    // Empties the deque, alternating ends, comparing each record on the way.
    std::string drain_alternately();

    int size() const { return static_cast<int>(model_.size()); }

  private:
    bool arms_failures_;
    Deque *dq_ = nullptr;
    std::deque<aluno> model_; // always empty while dq_ is null
};

// Every operation as a random run drives the checker: the name, how
// often a run picks it, whether it takes a record and whether it allocates,
// and how it is applied and checked. Insertions and removals are weighted alike so that the deque
// grows and shrinks through a few hundred records; a release that empties everything is rare.
struct ModelOperation {
    const char *name;
    int weight;
    bool takes_record;
    bool allocates;
    std::string (*apply)(ModelChecker &checker, const aluno &al, bool fail_allocation);
};
// One row an operation; its size follows the rows.
extern const std::vector<ModelOperation> model_operations;

// The table's entry for the operation of that name.
const ModelOperation &model_operation(const std::string &name);

#endif
