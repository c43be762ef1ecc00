// A long, seeded random run of all twelve operations against std::deque as a
// model. Set MODEL_SEED to replay a failing run.
#include "support/model.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr long operations = 1000000;
constexpr long listing_every = 20000;

// Weights per operation, in the order of Op: insertions and removals are
// balanced so that the deque grows and shrinks through a few hundred records,
// and a release that empties everything is rare.
const int weights[op_count] = {2, 1, 40, 40, 10, 200, 200, 190, 190, 60, 60, 0};

std::uint32_t seed_from_environment() {
    const char *text = std::getenv("MODEL_SEED");
    return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10))
                           : 20261222U;
}

aluno random_record(std::mt19937 &rng) {
    aluno al = make_aluno(static_cast<int>(rng()), "");
    for (char &c : al.nome) {
        c = static_cast<char>(rng() % 96 + 32);
    }
    al.nome[rng() % sizeof al.nome] = '\0'; // bytes past the NUL are random too
    al.n1 = static_cast<float>(rng() % 1001) / 100;
    al.n2 = -static_cast<float>(rng() % 1001) / 100;
    al.n3 = static_cast<float>(rng()) / 1024;
    return al;
}

TEST(ModelTest, MillionRandomOperationsAgreeWithStdDeque) {
    const std::uint32_t seed = seed_from_environment();
    SCOPED_TRACE("MODEL_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);
    std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
    ModelChecker checker;
    ASSERT_EQ(checker.apply(Op::cria, aluno{}, false), "");
    long largest = 0;

    for (long step = 1; step <= operations; step++) {
        const Op op = static_cast<Op>(pick(rng));
        const bool fail = rng() % 64 == 0;
        const std::string problem = checker.apply(op, random_record(rng), fail);
        ASSERT_EQ(problem, "") << "at operation " << step << " (" << op_name(op) << ")";
        if (step % listing_every == 0) {
            ASSERT_EQ(checker.apply(Op::imprime, aluno{}, false), "") << "listing at " << step;
        }
        largest = std::max<long>(largest, checker.size());
    }
    EXPECT_GT(largest, 50) << "the run never grew the deque";
    ASSERT_EQ(checker.apply(Op::cria, aluno{}, false), "");
    for (int i = 0; i < 500; i++) {
        ASSERT_EQ(checker.apply(i % 3 == 0 ? Op::insereInicio : Op::insereFinal, random_record(rng),
                                false),
                  "");
    }
    EXPECT_EQ(checker.drain_alternately(), "");
}

} // namespace
