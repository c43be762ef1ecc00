// Each row of the RETURN VALUES table of student_deque(3) against the
// module: what each operation gives for a null handle (touching nothing),
// on an empty deque and when memory runs out, in the page's own words. The build reads the rows
// from the page (return_values.inc), so a row that says what the module
// does not do fails here.
#include "student_deque.h"
#include "support/alloc_control.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>

namespace {

struct PageRow {
    const char *operation;
    const char *null_handle; // "-" where the case does not arise
    const char *empty_deque;
    const char *no_memory;
    const char *cost; // read only for the reader: no test times an operation
};

const PageRow page_rows[] = {
#include "return_values.inc"
};

// The operations src/student_deque.h declares (header_operations.inc).
const char *const header_operations[] = {
#include "header_operations.inc"
};

void PrintTo(const PageRow &row, std::ostream *os) { *os << row.operation; }

// A new, empty deque for one case, released at the end of it.
class EmptyDeque {
  public:
    EmptyDeque() : dq_(cria_Deque()) {}
    ~EmptyDeque() { libera_Deque(dq_); }
    EmptyDeque(const EmptyDeque &) = delete;
    EmptyDeque &operator=(const EmptyDeque &) = delete;
    Deque *get() const { return dq_; }

  private:
    Deque *dq_;
};

using Outcome = std::function<std::string()>;

std::string number(int result) { return std::to_string(result); }

// An insertion at one end with every allocation refused, on a deque that
// holds one record: its result, and whether the deque kept its size.
std::string insertion_without_memory(int (*insert)(Deque *, aluno)) {
    EmptyDeque deque;
    insereFinal_Deque(deque.get(), make_aluno(1));
    int result = -1;
    {
        alloc_control::Scope fail(1, true);
        result = insert(deque.get(), make_aluno(2));
    }
    return number(result) + (tamanho_Deque(deque.get()) == 1 ? ", unchanged" : ", changed");
}

// A query's result, into a record of the caller's, which a failed query
// must leave as it was.
std::string query(int (*consulta)(const Deque *, aluno *), const Deque *dq) {
    aluno al = make_aluno(0);
    const aluno before = al;
    const int result = consulta(dq, &al);
    return number(result) +
           (result == 0 && !same_bytes(al, before) ? ", and wrote the record" : "");
}

std::string listing_or_nothing(const Deque *dq) {
    const std::string listing = listing_of(dq);
    return listing.empty() ? "nothing" : listing;
}

// What each operation gives in each of the page's three cases, in the words
// of its table; "-" for a case the page says does not arise.
struct Outcomes {
    Outcome null_handle;
    Outcome empty_deque;
    Outcome no_memory;
};

const Outcome does_not_arise = [] { return std::string("-"); };

// An operation that takes the handle alone: its result for a null handle
// and for an empty deque; memory plays no part.
template <typename Operation> Outcomes on_the_handle(Operation operation) {
    return {[operation] { return number(operation(nullptr)); },
            [operation] { return number(operation(EmptyDeque().get())); }, does_not_arise};
}

const std::map<std::string, Outcomes> outcomes = {
    {"cria_Deque",
     {does_not_arise, does_not_arise,
      [] {
          Deque *dq = nullptr;
          {
              alloc_control::Scope fail(1, true);
              dq = cria_Deque();
          }
          std::string said = dq == nullptr ? "NULL" : "a deque";
          libera_Deque(dq);
          return said;
      }}},
    {"libera_Deque",
     {[] {
          const long before = alloc_control::live_blocks();
          libera_Deque(nullptr);
          return std::string(alloc_control::live_blocks() == before ? "does nothing"
                                                                    : "freed blocks");
      },
      [] {
          const long before = alloc_control::live_blocks();
          libera_Deque(cria_Deque());
          return std::string(alloc_control::live_blocks() == before ? "frees it" : "leaks");
      },
      does_not_arise}},
    {"tamanho_Deque", on_the_handle(tamanho_Deque)},
    {"Deque_vazia", on_the_handle(Deque_vazia)},
    {"Deque_cheia", on_the_handle(Deque_cheia)},
    {"insereFinal_Deque",
     {[] { return number(insereFinal_Deque(nullptr, make_aluno(1))); },
      [] { return number(insereFinal_Deque(EmptyDeque().get(), make_aluno(1))); },
      [] { return insertion_without_memory(insereFinal_Deque); }}},
    {"insereInicio_Deque",
     {[] { return number(insereInicio_Deque(nullptr, make_aluno(1))); },
      [] { return number(insereInicio_Deque(EmptyDeque().get(), make_aluno(1))); },
      [] { return insertion_without_memory(insereInicio_Deque); }}},
    {"removeInicio_Deque", on_the_handle(removeInicio_Deque)},
    {"removeFinal_Deque", on_the_handle(removeFinal_Deque)},
    {"consultaInicio_Deque",
     {[] { return query(consultaInicio_Deque, nullptr); },
      [] { return query(consultaInicio_Deque, EmptyDeque().get()); }, does_not_arise}},
    {"consultaFinal_Deque",
     {[] { return query(consultaFinal_Deque, nullptr); },
      [] { return query(consultaFinal_Deque, EmptyDeque().get()); }, does_not_arise}},
    {"imprime_Deque",
     {[] { return listing_or_nothing(nullptr); },
      [] { return listing_or_nothing(EmptyDeque().get()); }, does_not_arise}},
};

class ReturnValuesRow : public testing::TestWithParam<PageRow> {};

TEST_P(ReturnValuesRow, SaysWhatTheOperationGives) {
    const PageRow &row = GetParam();
    const auto found = outcomes.find(row.operation);
    ASSERT_NE(found, outcomes.end())
        << "the page has a row for an operation the test does not know";
    // A null handle is refused before any step: nothing is allocated,
    // released or kept.
    const long blocks = alloc_control::live_blocks();
    alloc_control::allow_all();
    EXPECT_EQ(found->second.null_handle(), row.null_handle) << "null handle";
    EXPECT_EQ(alloc_control::attempts(), 0) << "allocated for a null handle";
    EXPECT_EQ(alloc_control::live_blocks(), blocks) << "released or kept a block for a null handle";
    EXPECT_EQ(found->second.empty_deque(), row.empty_deque) << "empty deque";
    EXPECT_EQ(found->second.no_memory(), row.no_memory) << "no memory";
}

INSTANTIATE_TEST_SUITE_P(Page, ReturnValuesRow, testing::ValuesIn(page_rows),
                         [](const auto &case_info) {
                             return std::string(case_info.param.operation);
                         });

// One row for each operation the header declares, and for no other; and
// an outcome here for each.
TEST(ReturnValues, TheTableHasARowForEveryOperation) {
    std::map<std::string, int> rows;
    for (const PageRow &row : page_rows) {
        rows[row.operation]++;
    }
    for (const char *operation : header_operations) {
        EXPECT_EQ(rows[operation], 1)
            << operation << ": its rows in student_deque(3)'s RETURN VALUES";
        EXPECT_EQ(outcomes.count(operation), 1U) << operation << ": no outcome in this test";
    }
    EXPECT_EQ(rows.size(), std::size(header_operations));
}

} // namespace
