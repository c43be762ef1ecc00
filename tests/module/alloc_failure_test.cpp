// A fixed script run once per allocation it makes, with the 1st allocation
// refused on the first pass, the 2nd on the second, and so on: after every
// call the deque must agree with the model, and each pass must give back
// every block it took.
#include "support/alloc_control.h"
#include "support/model.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Step {
    const char *op;
    int id; // the record inserted, for insertions
};

// Every allocating call and every removal at both ends, through the empty to
// one and one to empty transitions.
const std::vector<Step> script = {
    {"cria", 0},         {"insereFinal", 1},  {"insereInicio", 0}, {"removeFinal", 0},
    {"removeInicio", 0}, {"insereInicio", 2}, {"insereFinal", 3},  {"insereInicio", 4},
    {"removeInicio", 0}, {"insereFinal", 5},  {"imprime", 0},      {"removeFinal", 0},
    {"insereInicio", 6}, {"imprime", 0},      {"libera", 0},
};

// Runs the script with allocation number `fail` (from 1) refused, and with
// `and_after` every later one too. Returns the number of allocations tried.
long run_pass(long fail, bool and_after) {
    const long live_before = alloc_control::live_blocks();
    long allocation = 0;
    long tried = 0;
    {
        ModelChecker checker(false);
        alloc_control::Scope armed(fail, and_after);
        for (size_t i = 0; i < script.size(); i++) {
            const Step &step = script[i];
            const ModelOperation &op = model_operation(step.op);
            bool refused = false;
            if (op.allocates) {
                allocation++;
                refused = allocation == fail || (and_after && allocation > fail);
            }
            const std::string problem = op.apply(checker, make_aluno(step.id, "Pass"), refused);
            EXPECT_EQ(problem, "") << "step " << i << " (" << step.op << ")";
        }
        tried = alloc_control::attempts();
    }
    EXPECT_EQ(alloc_control::live_blocks(), live_before) << "blocks leaked";
    return tried;
}

class EveryAllocationFails : public testing::TestWithParam<bool> {};

TEST_P(EveryAllocationFails, DequeMatchesTheModelAndNothingLeaks) {
    const bool and_after = GetParam();
    long fail = 1;
    for (;; fail++) {
        SCOPED_TRACE("allocation " + std::to_string(fail) + " refused" +
                     (and_after ? " and every later one" : ""));
        const long tried = run_pass(fail, and_after);
        ASSERT_FALSE(HasFailure());
        if (tried < fail) {
            break; // this pass ran to its end without a refusal
        }
    }
    EXPECT_EQ(fail, 9) << "the script makes eight allocations, so the ninth pass is clean";
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryAllocationFails, testing::Bool(), [](const auto &case_info) {
    return case_info.param ? "FromThenOn" : "Once";
});

} // namespace
