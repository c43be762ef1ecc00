// The allocator of the learner's program's copy of the module: plain malloc
// and free, which also number the blocks in the order they were made (so
// that a node has the same label on every platform) and can refuse the next
// allocation on request.
#ifndef ALOCADOR_H
#define ALOCADOR_H

#include <cstddef>

extern "C" void *explora_malloc(std::size_t tamanho);
extern "C" void explora_free(void *bloco);

namespace alocador {

// The next allocation returns null, as malloc does when memory runs out.
void falha_proxima();
bool falha_pendente();

// The number of a block: 0 for the first block made, 1 for the next...; for
// an address freed since, the number of the last block freed there; -1 for
// an address that no block ever had.
long numero(const void *bloco);

// Whether the block numbered numero is still live at that address.
bool vivo(const void *bloco, long numero);

// How many blocks have been made so far: the next one gets this number.
long feitos();

} // namespace alocador

#endif
