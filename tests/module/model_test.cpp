// A long, seeded random run of every operation against std::deque as a
// model. Set MODEL_SEED to replay a failing run.
#include "support/model.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr long operations = 1000000;
// At this spacing the million steps include 50 extra listing checks.
constexpr long listing_every = 20000;

// Text that does not start with a decimal number gives seed 0 rather than the default, since
// strtoul returns 0 for it.
std::uint32_t seed_from_environment() {
    const char *text = std::getenv("MODEL_SEED");
    return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10))
                           : 20261222U;
}

// Each record takes the same 35 draws from rng, so adding or dropping one here changes every later
// step of a given seed.
aluno random_record(std::mt19937 &rng) {
    aluno al = make_aluno(static_cast<int>(rng()), "");
    for (char &c : al.nome) {
        // Gives 32 to 127, never a NUL, so the name ends only where the next statement cuts it.
        c = static_cast<char>(rng() % 96 + 32);
    }
    // The index runs from 0, an empty name, to 29, the longest one that still ends in a NUL.
    al.nome[rng() % sizeof al.nome] = '\0'; // bytes past the NUL are random too
    al.n1 = static_cast<float>(rng() % 1001) / 100;
    // From -10 to 0; a draw of 0 gives negative zero.
    al.n2 = -static_cast<float>(rng() % 1001) / 100;
    al.n3 = static_cast<float>(rng()) / 1024;
    return al;
}

TEST(ModelTest, MillionRandomOperationsAgreeWithStdDeque) {
    const std::uint32_t seed = seed_from_environment();
    SCOPED_TRACE("MODEL_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);
    std::vector<int> weights(model_operations.size());
    std::transform(model_operations.begin(), model_operations.end(), weights.begin(),
                   [](const ModelOperation &op) { return op.weight; });
    // Weights keep the table's order, so a pick is an index into model_operations. The standard
    // leaves this distribution's algorithm open, so a seed may run differently under another
    // standard library.
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    ModelChecker checker;
    ASSERT_EQ(checker.create(false), "");
    long largest = 0;

    for (long step = 1; step <= operations; step++) {
        const ModelOperation &op = model_operations[pick(rng)];
        // True about once in 64 steps. It is drawn in its own statement because the order in which
        // a call's arguments are evaluated is not fixed.
        const bool fail = rng() % 64 == 0;
        const std::string problem = op.apply(checker, random_record(rng), fail);
        ASSERT_EQ(problem, "") << "at operation " << step << " (" << op.name << ")";
        if (step % listing_every == 0) {
            ASSERT_EQ(checker.check_listing(), "") << "listing at " << step;
        }
        largest = std::max<long>(largest, checker.size());
    }
    // Guards against a run that passes while staying near empty, where few links between nodes are
    // exercised.
    EXPECT_GT(largest, 50) << "the run never grew the deque";
    ASSERT_EQ(checker.create(false), "");
    // Of the 500 insertions, 167 pass true and 333 false, so the drain starts from a deque filled
    // by both kinds.
    for (int i = 0; i < 500; i++) {
        ASSERT_EQ(checker.insert(i % 3 == 0, random_record(rng), false), "");
    }
    EXPECT_EQ(checker.drain_alternately(), "");
}

} // namespace
