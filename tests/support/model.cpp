/*
 * Applies operations to a deque and to a std::deque model, and turns the first disagreement into
 * text. Insertions and removals compare the returned result with the one the model predicts, alter
 * the model only once the two agree, and end in check_state, which reads the size, the predicates
 * and both ends. An empty string means agreement, so a caller can stop at the first non-empty one.
 * A table wraps these calls for a driver that picks operations by weight or by name.
 */
#include "model.h"

#include "alloc_control.h"
#include "capture.h"
#include "records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

std::string mismatch(const char *what, long got, long want) {
    return std::string(what) + ": got " + std::to_string(got) + ", want " + std::to_string(want);
}

// Runs call with the next allocation refused when `arm` is set; otherwise the
// allocator is left exactly as the caller set it.
template <class Call> auto with_failure(bool arm, Call call) {
    // The Scope lives until the return value has been built, so the refusal covers the call alone.
    // With arm false no Scope exists, and so none resets a failure the caller armed.
    std::optional<alloc_control::Scope> fail;
    if (arm) {
        fail.emplace(1, false);
    }
    return call();
}

// The listing the model expects, written independently of the module.
std::string expected_listing(const std::deque<aluno> &model) {
    std::string text;
    char line[128];
    for (const aluno &al : model) {
        std::snprintf(line, sizeof line, "Matricula: %d\n", al.matricula);
        text += line;
        // The name may fill its array with no terminator, as make_aluno leaves one of 30
        // characters, so the search is bounded by the array's end.
        text +=
            "Nome: " + std::string(al.nome, std::find(al.nome, al.nome + sizeof al.nome, '\0')) +
            "\n";
        std::snprintf(line, sizeof line, "Notas: %f %f %f\n", static_cast<double>(al.n1),
                      static_cast<double>(al.n2), static_cast<double>(al.n3));
        text += line;
        text += "-------------------------------\n";
    }
    return text;
}

} // namespace

// Rows that allocate nothing ignore the failure flag. Insertions weigh 400 in total against 380
// for removals, so a weighted draw leans towards growth; a weight of 0 keeps imprime out of such a
// draw, while model_operation still finds it.
const std::vector<ModelOperation> model_operations = {
    {"cria", 2, false, true, [](ModelChecker &c, const aluno &, bool f) { return c.create(f); }},
    {"libera", 1, false, false, [](ModelChecker &c, const aluno &, bool) { return c.release(); }},
    {"tamanho", 40, false, false,
     [](ModelChecker &c, const aluno &, bool) { return c.check_state(); }},
    {"vazia", 40, false, false,
     [](ModelChecker &c, const aluno &, bool) { return c.check_state(); }},
    {"cheia", 10, false, false,
     [](ModelChecker &c, const aluno &, bool) { return c.check_state(); }},
    {"insereFinal", 200, true, true,
     [](ModelChecker &c, const aluno &al, bool f) { return c.insert(false, al, f); }},
    {"insereInicio", 200, true, true,
     [](ModelChecker &c, const aluno &al, bool f) { return c.insert(true, al, f); }},
    {"removeInicio", 190, false, false,
     [](ModelChecker &c, const aluno &, bool) { return c.remove(true); }},
    {"removeFinal", 190, false, false,
     [](ModelChecker &c, const aluno &, bool) { return c.remove(false); }},
    {"consultaInicio", 60, false, false,
     [](ModelChecker &c, const aluno &, bool) { return c.query(true); }},
    {"consultaFinal", 60, false, false,
     [](ModelChecker &c, const aluno &, bool) { return c.query(false); }},
    {"imprime", 0, false, false,
     [](ModelChecker &c, const aluno &, bool) { return c.check_listing(); }},
};

const ModelOperation &model_operation(const std::string &name) {
    for (const ModelOperation &op : model_operations) {
        if (name == op.name) {
            return op;
        }
    }
    throw std::invalid_argument("no operation " + name);
}

ModelChecker::~ModelChecker() { libera_Deque(dq_); }

std::string ModelChecker::release() {
    libera_Deque(dq_);
    // Keeps the destructor from releasing the same deque twice; check_state then runs on a null
    // handle and expects size 0, empty and not full.
    dq_ = nullptr;
    model_.clear();
    return check_state();
}

std::string ModelChecker::create(bool fail_allocation) {
    Deque *made = with_failure(arms_failures_ && fail_allocation, [] { return cria_Deque(); });
    if (fail_allocation && made != nullptr) {
        // Nothing else holds this unexpected handle, so it is released before the report.
        libera_Deque(made);
        return "cria_Deque gave a handle with no memory";
    }
    if (!fail_allocation && made == nullptr) {
        return "cria_Deque gave null";
    }
    if (dq_ == nullptr) {
        dq_ = made;
        return check_state();
    }
    // Null counts as fresh because the checks above let it through only for an expected failure.
    // The second deque is read before its release, and check_state then shows whether the first
    // one changed.
    const bool fresh = made == nullptr || (tamanho_Deque(made) == 0 && Deque_vazia(made) == 1);
    libera_Deque(made);
    return fresh ? check_state() : "a second deque did not start empty";
}

std::string ModelChecker::insert(bool front, const aluno &al, bool fail_allocation) {
    const int result = with_failure(arms_failures_ && fail_allocation, [&] {
        return front ? insereInicio_Deque(dq_, al) : insereFinal_Deque(dq_, al);
    });
    // Without a deque an insertion must return 0, whether or not memory is refused.
    const int want = dq_ != nullptr && !fail_allocation ? 1 : 0;
    if (result != want) {
        return mismatch(front ? "insereInicio" : "insereFinal", result, want);
    }
    if (want == 1) {
        front ? model_.push_front(al) : model_.push_back(al);
    }
    return check_state();
}

std::string ModelChecker::remove(bool front) {
    const int result = front ? removeInicio_Deque(dq_) : removeFinal_Deque(dq_);
    // The model is also empty while dq_ is null, so this one test covers both cases.
    const int want = model_.empty() ? 0 : 1;
    if (result != want) {
        return mismatch(front ? "removeInicio" : "removeFinal", result, want);
    }
    if (want == 1) {
        front ? model_.pop_front() : model_.pop_back();
    }
    return check_state();
}

// A successful query copies the end's record whole; a failed one leaves every
// byte of the caller's record alone.
std::string ModelChecker::query(bool front) const {
    aluno got;
    // A non-zero fill lets a stray write show even when it writes zeros.
    std::memset(&got, 0x5A, sizeof got);
    const aluno before = got;
    const int result = front ? consultaInicio_Deque(dq_, &got) : consultaFinal_Deque(dq_, &got);
    const char *what = front ? "consultaInicio" : "consultaFinal";
    if (model_.empty()) {
        return result != 0               ? mismatch(what, result, 0)
               : same_bytes(got, before) ? ""
                                         : std::string(what) + " wrote the record when it failed";
    }
    if (result != 1) {
        return mismatch(what, result, 1);
    }
    return same_aluno(got, front ? model_.front() : model_.back())
               ? ""
               : std::string(what) + " copied the wrong record";
}

std::string ModelChecker::check_state() const {
    const int want_size = static_cast<int>(model_.size());
    if (tamanho_Deque(dq_) != want_size) {
        return mismatch("tamanho_Deque", tamanho_Deque(dq_), want_size);
    }
    if (Deque_vazia(dq_) != (model_.empty() ? 1 : 0)) {
        return mismatch("Deque_vazia", Deque_vazia(dq_), model_.empty() ? 1 : 0);
    }
    // Expected to be 0 at every size, and for a null handle too.
    if (Deque_cheia(dq_) != 0) {
        return mismatch("Deque_cheia", Deque_cheia(dq_), 0);
    }
    std::string ends = query(true);
    return ends.empty() ? query(false) : ends;
}

std::string ModelChecker::check_listing() const {
    const std::string got = capture_stdout([this] { imprime_Deque(dq_); });
    // Checking the state after a matching listing shows that printing changed nothing.
    return got == expected_listing(model_) ? check_state() : "the listing differs from the model";
}

std::string ModelChecker::drain_alternately() {
    std::string problem = check_listing();
    // Records 1, 2, 3 leave in the order 1, 3, 2. Each pass shrinks the model or sets problem, so
    // the loop ends.
    for (bool front = true; problem.empty() && !model_.empty(); front = !front) {
        problem = query(front);
        if (problem.empty()) {
            problem = remove(front);
        }
    }
    return problem;
}
