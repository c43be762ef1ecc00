// Built against a copy of the module whose record limit is lowered to 3, so
// that the guard keeping the count from overflowing can be reached.
#include "student_deque.h"
#include "support/records.h"

#include <gtest/gtest.h>

namespace {

TEST(CountLimit, InsertionPastTheLimitFailsAtEitherEndAndChangesNothing) {
    Deque *dq = cria_Deque();
    ASSERT_NE(dq, nullptr);
    ASSERT_EQ(insereFinal_Deque(dq, make_aluno(1)), 1);
    ASSERT_EQ(insereInicio_Deque(dq, make_aluno(0)), 1);
    ASSERT_EQ(insereFinal_Deque(dq, make_aluno(2)), 1);

    EXPECT_EQ(insereFinal_Deque(dq, make_aluno(8)), 0);
    EXPECT_EQ(insereInicio_Deque(dq, make_aluno(9)), 0);
    EXPECT_EQ(tamanho_Deque(dq), 3);
    EXPECT_EQ(listed_ids(dq), (std::vector<int>{0, 1, 2}));
    // A deque at its limit refuses records, yet is never "full": the
    // predicate keeps its contract of always 0.
    EXPECT_EQ(Deque_cheia(dq), 0);

    ASSERT_EQ(removeInicio_Deque(dq), 1);
    EXPECT_EQ(insereInicio_Deque(dq, make_aluno(7)), 1);
    EXPECT_EQ(listed_ids(dq), (std::vector<int>{7, 1, 2}));
    libera_Deque(dq);
}

} // namespace
