// libFuzzer harness: the input is a stream of operations, each applied to the
// deque and to a std::deque model; any difference aborts.
//
// Each operation is one byte: the low nibble picks the operation by its index
// in the model's table, and the top bit refuses the allocation the operation
// makes. An insertion takes one more byte, from which its record is made. A
// nibble past the table's end does nothing: with a row appended, every byte
// of a kept input still means what it meant.
#include "support/model.h"
#include "support/records.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

aluno record_from(std::uint8_t byte, std::size_t position) {
    aluno al = make_aluno(static_cast<int>(position) * (byte % 2 == 0 ? 1 : -1), "");
    for (std::size_t i = 0; i < sizeof al.nome; i++) {
        al.nome[i] = static_cast<char>('a' + (byte + i) % 26);
    }
    al.nome[byte % sizeof al.nome] = '\0';
    al.n1 = static_cast<float>(byte) / 8;
    al.n2 = -static_cast<float>(position);
    al.n3 = 0.1F * static_cast<float>(byte);
    return al;
}

void check(const std::string &problem, std::size_t position) {
    if (!problem.empty()) {
        std::fprintf(stderr, "at byte %zu: %s\n", position, problem.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    ModelChecker checker;
    check(checker.create(false), 0);
    for (std::size_t i = 0; i < size; i++) {
        const std::size_t row = data[i] & 0x0FU;
        if (row >= model_operations.size()) {
            continue;
        }
        const ModelOperation &op = model_operations[row];
        const bool fail = (data[i] & 0x80) != 0;
        aluno al{};
        if (op.takes_record && i + 1 < size) {
            al = record_from(data[i + 1], i);
            i++;
        }
        check(op.apply(checker, al, fail), i);
    }
    check(checker.create(false), size);
    check(checker.drain_alternately(), size);
    return 0;
}
