#include "student_deque.h"
#include "support/alloc_control.h"
#include "support/capture.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A record of the caller's that no successful copy would leave as it is.
aluno sentinel() {
    aluno al;
    std::memset(&al, 0xA5, sizeof al);
    return al;
}

// ---------------------------------------------------------------------------
// A live deque.

class DequeTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(dq, nullptr); }
    void TearDown() override { libera_Deque(dq); }

    // Both ends hold the given records and the size agrees.
    void expect_ends(const aluno &front, const aluno &back, int size) {
        aluno got = sentinel();
        ASSERT_EQ(consultaInicio_Deque(dq, &got), 1);
        EXPECT_TRUE(same_aluno(got, front)) << "front is " << got.matricula;
        ASSERT_EQ(consultaFinal_Deque(dq, &got), 1);
        EXPECT_TRUE(same_aluno(got, back)) << "back is " << got.matricula;
        EXPECT_EQ(tamanho_Deque(dq), size);
        EXPECT_EQ(Deque_vazia(dq), 0);
        EXPECT_EQ(Deque_cheia(dq), 0);
    }

    // Every way of looking at an empty deque, and that nothing can be taken.
    void expect_empty() {
        aluno got = sentinel();
        const aluno before = got;
        EXPECT_EQ(tamanho_Deque(dq), 0);
        EXPECT_EQ(Deque_vazia(dq), 1);
        EXPECT_EQ(Deque_cheia(dq), 0);
        EXPECT_EQ(consultaInicio_Deque(dq, &got), 0);
        EXPECT_EQ(consultaFinal_Deque(dq, &got), 0);
        EXPECT_TRUE(same_bytes(got, before));
        EXPECT_EQ(removeInicio_Deque(dq), 0);
        EXPECT_EQ(removeFinal_Deque(dq), 0);
        EXPECT_EQ(tamanho_Deque(dq), 0);
        EXPECT_EQ(listing_of(dq), "");
    }

    Deque *dq = cria_Deque();
};

TEST_F(DequeTest, NewDequeIsEmpty) { expect_empty(); }

// One record at either end, removed from either end, then the deque refilled
// from the other end.
struct SingleCase {
    const char *name;
    bool insert_front;
    bool remove_front;
};

void PrintTo(const SingleCase &c, std::ostream *os) { *os << c.name; }

class SingleRecord : public DequeTest, public testing::WithParamInterface<SingleCase> {};

TEST_P(SingleRecord, IsBothEndsThenLeavesTheDequeAsNew) {
    const aluno only = make_aluno(1, "Only", 1, 2, 3);
    const aluno next = make_aluno(2, "Next", 4, 5, 6);
    const auto insert = [this](bool front, const aluno &al) {
        return front ? insereInicio_Deque(dq, al) : insereFinal_Deque(dq, al);
    };

    ASSERT_EQ(insert(GetParam().insert_front, only), 1);
    expect_ends(only, only, 1);
    EXPECT_EQ(GetParam().remove_front ? removeInicio_Deque(dq) : removeFinal_Deque(dq), 1);
    expect_empty();

    ASSERT_EQ(insert(!GetParam().insert_front, next), 1);
    expect_ends(next, next, 1);
    EXPECT_EQ(listed_ids(dq), std::vector<int>{2});
}

const SingleCase single_cases[] = {
    {"FrontThenFront", true, true},
    {"FrontThenBack", true, false},
    {"BackThenFront", false, true},
    {"BackThenBack", false, false},
};

INSTANTIATE_TEST_SUITE_P(Ends, SingleRecord, testing::ValuesIn(single_cases),
                         [](const auto &case_info) { return std::string(case_info.param.name); });

// Where records land: the listing walks the forward links, and draining from
// the back walks the backward ones.
struct OrderCase {
    const char *name;
    std::string ends; // one letter a record: 'I' front, 'F' back; ids count from 0
    std::vector<int> listed;
};

void PrintTo(const OrderCase &c, std::ostream *os) { *os << c.name; }

class InsertionOrder : public DequeTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(InsertionOrder, ListsFrontToBackAndDrainsBackToFront) {
    const std::string &ends = GetParam().ends;
    for (size_t i = 0; i < ends.size(); i++) {
        const aluno al = make_aluno(static_cast<int>(i), "R");
        ASSERT_EQ(ends[i] == 'I' ? insereInicio_Deque(dq, al) : insereFinal_Deque(dq, al), 1);
    }
    EXPECT_EQ(listed_ids(dq), GetParam().listed);
    EXPECT_EQ(tamanho_Deque(dq), static_cast<int>(ends.size()));

    std::vector<int> drained;
    aluno got = sentinel();
    while (consultaFinal_Deque(dq, &got) == 1) {
        drained.insert(drained.begin(), got.matricula);
        ASSERT_EQ(removeFinal_Deque(dq), 1);
    }
    EXPECT_EQ(drained, GetParam().listed);
    expect_empty();
}

const OrderCase order_cases[] = {
    {"AllFront", "III", {2, 1, 0}},
    {"AllBack", "FFF", {0, 1, 2}},
    {"AlternatingFromFront", "IFIF", {2, 0, 1, 3}},
    {"AlternatingFromBack", "FIFI", {3, 1, 0, 2}},
    {"FrontRunThenBackRun", "IIFF", {1, 0, 2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Orders, InsertionOrder, testing::ValuesIn(order_cases),
                         [](const auto &case_info) { return std::string(case_info.param.name); });

TEST_F(DequeTest, RemovalsFromMixedEndsGoDownToEmptyAndPast) {
    for (int id = 1; id <= 5; id++) {
        ASSERT_EQ(insereFinal_Deque(dq, make_aluno(id)), 1);
    }
    const struct {
        bool front;
        std::vector<int> left;
    } steps[] = {
        {true, {2, 3, 4, 5}}, {false, {2, 3, 4}}, {false, {2, 3}}, {true, {3}}, {false, {}}};
    for (const auto &step : steps) {
        ASSERT_EQ(step.front ? removeInicio_Deque(dq) : removeFinal_Deque(dq), 1);
        EXPECT_EQ(listed_ids(dq), step.left);
        EXPECT_EQ(tamanho_Deque(dq), static_cast<int>(step.left.size()));
    }
    expect_empty();
    expect_empty(); // a second round of failed removals still leaves size 0
}

TEST_F(DequeTest, QueriesCopyWholeRecordsAndStoredRecordsAreCopies) {
    aluno mine = make_aluno(-42, "Ana", 1.5F, 2.25F, 10);
    std::memcpy(mine.nome + 4, "after the NUL", 14); // bytes past the NUL travel too
    const aluno original = mine;
    ASSERT_EQ(insereFinal_Deque(dq, mine), 1);
    ASSERT_EQ(insereInicio_Deque(dq, mine), 1);

    mine.matricula = 0;
    mine.nome[0] = 'X';
    aluno got = sentinel();
    ASSERT_EQ(consultaInicio_Deque(dq, &got), 1);
    EXPECT_TRUE(same_aluno(got, original));

    got.nome[1] = 'Y';
    got.n3 = -1;
    aluno again = sentinel();
    ASSERT_EQ(consultaFinal_Deque(dq, &again), 1);
    EXPECT_TRUE(same_aluno(again, original));
}

TEST_F(DequeTest, QueryIntoNullRecordFailsAndChangesNothing) {
    ASSERT_EQ(insereFinal_Deque(dq, make_aluno(1)), 1);
    EXPECT_EQ(consultaInicio_Deque(dq, nullptr), 0);
    EXPECT_EQ(consultaFinal_Deque(dq, nullptr), 0);
    expect_ends(make_aluno(1), make_aluno(1), 1);
}

TEST_F(DequeTest, ListingPrintsEachRecordAsFourLines) {
    ASSERT_EQ(insereFinal_Deque(dq, make_aluno(2, "Tolva", 9.5F, 7.8F, 8.5F)), 1);
    ASSERT_EQ(
        insereFinal_Deque(dq, make_aluno(-17, "Abcdefghijklmnopqrstuvwxyz012", 10, 0, -0.25F)), 1);
    EXPECT_EQ(listing_of(dq), "Matricula: 2\n"
                              "Nome: Tolva\n"
                              "Notas: 9.500000 7.800000 8.500000\n"
                              "-------------------------------\n"
                              "Matricula: -17\n"
                              "Nome: Abcdefghijklmnopqrstuvwxyz012\n"
                              "Notas: 10.000000 0.000000 -0.250000\n"
                              "-------------------------------\n");
}

// No byte of this record is NUL: not the name, not what follows it (the marks
// are chosen so that none of their bytes is zero), so a listing that read the
// name up to a NUL would run past its 30 characters.
TEST_F(DequeTest, ListingStopsAtTheEndOfAnUnterminatedName) {
    aluno al;
    std::memset(&al, 'n', sizeof al);
    al.matricula = 5;
    al.n1 = 1.1F;
    al.n2 = 1.1F;
    al.n3 = 1.1F;
    ASSERT_EQ(insereFinal_Deque(dq, al), 1);
    EXPECT_EQ(listing_of(dq), "Matricula: 5\n"
                              "Nome: " +
                                  std::string(30, 'n') +
                                  "\n"
                                  "Notas: 1.100000 1.100000 1.100000\n"
                                  "-------------------------------\n");
}

// A listing whose output is lost leaves the error where the caller looks for
// it, in standard output's error indicator, and the deque as it was. There
// are more records than any stream buffers, so writes fail inside the call.
TEST_F(DequeTest, LostListingKeepsTheStreamErrorAndTheDeque) {
    constexpr int records = 1000;
    for (int id = 0; id < records; id++) {
        ASSERT_EQ(insereFinal_Deque(dq, make_aluno(id, "Lost", 1, 2, 3)), 1);
    }
    const std::string listing = listing_of(dq);
    EXPECT_TRUE(stdout_error_after_lost_output([this] { imprime_Deque(dq); }));
    EXPECT_EQ(tamanho_Deque(dq), records);
    EXPECT_EQ(listing_of(dq), listing);
}

// ---------------------------------------------------------------------------
// Running out of memory.

TEST(OutOfMemory, CreationGivesNull) {
    Deque *dq = nullptr;
    {
        alloc_control::Scope fail(1, false);
        dq = cria_Deque();
    }
    EXPECT_EQ(dq, nullptr);
}

class FailedInsertion : public DequeTest, public testing::WithParamInterface<bool> {};

TEST_P(FailedInsertion, LeavesSizeEndsAndListingAsTheyWere) {
    const bool front = GetParam();
    const auto insert = [&](const aluno &al) {
        return front ? insereInicio_Deque(dq, al) : insereFinal_Deque(dq, al);
    };
    for (int filled = 0; filled < 3; filled++) {
        const std::string listing = listing_of(dq);
        int result = -1;
        {
            alloc_control::Scope fail(1, false);
            result = insert(make_aluno(99, "Lost"));
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(tamanho_Deque(dq), filled);
        EXPECT_EQ(listing_of(dq), listing);
        if (filled > 0) {
            expect_ends(make_aluno(front ? filled - 1 : 0), make_aluno(front ? 0 : filled - 1),
                        filled);
        } else {
            expect_empty();
        }
        ASSERT_EQ(insert(make_aluno(filled)), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEnds, FailedInsertion, testing::Bool(),
                         [](const auto &case_info) { return case_info.param ? "Front" : "Back"; });

} // namespace
