// The deque beside std::list<aluno> (the same design: one heap node per
// record) and std::deque<aluno> (blocks of records), operation by operation.
#include "student_deque.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <list>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

aluno sample(int matricula) {
    aluno al;
    std::memset(&al, 0, sizeof al);
    al.matricula = matricula;
    std::strcpy(al.nome, "Mirelon");
    al.n1 = 7.5F;
    al.n2 = 8.7F;
    al.n3 = 6.8F;
    return al;
}

// The module behind the interface the standard containers share.
class ModuleDeque {
  public:
    ModuleDeque() : dq_(cria_Deque()) {}
    ~ModuleDeque() { libera_Deque(dq_); }
    ModuleDeque(const ModuleDeque &) = delete;
    ModuleDeque &operator=(const ModuleDeque &) = delete;

    void push_front(const aluno &al) { insereInicio_Deque(dq_, al); }
    void push_back(const aluno &al) { insereFinal_Deque(dq_, al); }
    void pop_front() { removeInicio_Deque(dq_); }
    void pop_back() { removeFinal_Deque(dq_); }
    void front(aluno *al) const { consultaInicio_Deque(dq_, al); }
    void back(aluno *al) const { consultaFinal_Deque(dq_, al); }
    int size() const { return tamanho_Deque(dq_); }
    bool empty() const { return Deque_vazia(dq_) != 0; }
    bool full() const { return Deque_cheia(dq_) != 0; }
    const Deque *handle() const { return dq_; }

  private:
    Deque *dq_;
};

template <class Container> class Std {
  public:
    void push_front(const aluno &al) { c_.push_front(al); }
    void push_back(const aluno &al) { c_.push_back(al); }
    void pop_front() { c_.pop_front(); }
    void pop_back() { c_.pop_back(); }
    void front(aluno *al) const { *al = c_.front(); }
    void back(aluno *al) const { *al = c_.back(); }
    int size() const { return static_cast<int>(c_.size()); }
    bool empty() const { return c_.empty(); }
    bool full() const { return false; }
    const Container &items() const { return c_; }

  private:
    Container c_;
};

using List = Std<std::list<aluno>>;
using Deq = Std<std::deque<aluno>>;

constexpr int batch = 1024;

template <class D> void fill(D &d, int n) {
    const aluno al = sample(1);
    for (int i = 0; i < n; i++) {
        d.push_back(al);
    }
}

// Insertion: batches of 1024 into a fresh container, whose release is not
// timed.
template <class D, bool front> void Insert(benchmark::State &state) {
    const aluno al = sample(1);
    for (auto _ : state) {
        auto *d = new D;
        for (int i = 0; i < batch; i++) {
            front ? d->push_front(al) : d->push_back(al);
        }
        benchmark::DoNotOptimize(d);
        state.PauseTiming();
        delete d;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}

// Removal: batches of 1024 from a container filled untimed.
template <class D, bool front> void Remove(benchmark::State &state) {
    D d;
    for (auto _ : state) {
        state.PauseTiming();
        fill(d, batch);
        state.ResumeTiming();
        for (int i = 0; i < batch; i++) {
            front ? d.pop_front() : d.pop_back();
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}

// One insertion and one removal at a time, on a deque of 1000 records. With
// `built`, each record is built just before its insertion, from a counter,
// as a program that reads its records builds each one; otherwise one
// record is copied in every time.
template <class D, bool insert_front, bool remove_front, bool built = false>
void SteadyPair(benchmark::State &state) {
    D d;
    fill(d, 1000);
    const aluno constant = sample(2);
    int next = 0;
    for (auto _ : state) {
        const aluno al = built ? sample(next++) : constant;
        insert_front ? d.push_front(al) : d.push_back(al);
        remove_front ? d.pop_front() : d.pop_back();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// The i-th insertion of a run at alternating ends, the front first, and a
// query of the end it went to.
template <class D> void insert_and_query(D &d, int i, const aluno &al, aluno *got) {
    if (i % 2 == 0) {
        d.push_front(al);
        d.front(got);
    } else {
        d.push_back(al);
        d.back(got);
    }
}

// The demo's pattern: alternating ends, each insertion queried at its end,
// then two removals from each end.
template <class D> void DemoPattern(benchmark::State &state) {
    D d;
    const aluno al = sample(3);
    aluno got;
    for (auto _ : state) {
        for (int i = 0; i < 4; i++) {
            insert_and_query(d, i, al, &got);
            benchmark::DoNotOptimize(got);
        }
        d.pop_front();
        d.pop_front();
        d.pop_back();
        d.pop_back();
    }
    state.SetItemsProcessed(state.iterations() * 12);
}

template <class D> void QueryEnds(benchmark::State &state) {
    D d;
    fill(d, 1000);
    aluno got;
    for (auto _ : state) {
        d.front(&got);
        benchmark::DoNotOptimize(got);
        d.back(&got);
        benchmark::DoNotOptimize(got);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// The size and both predicates, for N records: constant time is expected.
template <class D> void SizeAndPredicates(benchmark::State &state) {
    D d;
    fill(d, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.size());
        benchmark::DoNotOptimize(d.empty());
        benchmark::DoNotOptimize(d.full());
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}

// N records in, then the release of the whole container: linear.
template <class D> void FillAndRelease(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        D d;
        fill(d, n);
        benchmark::DoNotOptimize(&d);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A program's use at scale, in three phases: N records in at alternating
// ends, each followed by a query of its end and of the size (fill); then N
// pairs, an insertion at one end and a removal at the other, the ends
// alternating (pairs); then every record out, from alternating ends (drain).
// Timed per operation, queries included: all three phases, or one of them
// with the others untimed.
enum class Phase { all, fill, pairs, drain };

template <class D> void workload_fill(D &d, int n, const aluno &al) {
    aluno got;
    for (int i = 0; i < n; i++) {
        insert_and_query(d, i, al, &got);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(d.size());
    }
}

template <class D> void workload_pairs(D &d, int n, const aluno &al) {
    for (int i = 0; i < n; i++) {
        if (i % 2 == 0) {
            d.push_front(al);
            d.pop_back();
        } else {
            d.push_back(al);
            d.pop_front();
        }
    }
}

template <class D> void workload_drain(D &d, int n) {
    for (int i = 0; i < n; i++) {
        i % 2 == 0 ? d.pop_front() : d.pop_back();
    }
    benchmark::DoNotOptimize(d.empty());
}

// Four calls in each step of the fill, two in each pair, one in each step
// of the drain.
constexpr int calls_per_record(Phase phase) {
    switch (phase) {
    case Phase::fill:
        return 4;
    case Phase::pairs:
        return 2;
    case Phase::drain:
        return 1;
    case Phase::all:
        break;
    }
    return 7;
}

template <class D, Phase phase> void Workload(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const aluno al = sample(4);
    const auto timed = [&state](Phase p, auto &&step) {
        const bool untimed = phase != Phase::all && phase != p;
        if (untimed) {
            state.PauseTiming();
        }
        step();
        if (untimed) {
            state.ResumeTiming();
        }
    };
    for (auto _ : state) {
        D d;
        timed(Phase::fill, [&] { workload_fill(d, n, al); });
        timed(Phase::pairs, [&] { workload_pairs(d, n, al); });
        timed(Phase::drain, [&] { workload_drain(d, n); });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * calls_per_record(phase));
}

// Heap bytes in use per record with a million records, from glibc's own
// accounting.
template <class D> void MemoryPerRecord(benchmark::State &state) {
    constexpr int n = 1000000;
    double per_record = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        auto *d = new D;
        fill(*d, n);
        per_record = static_cast<double>(mallinfo2().uordblks - before) / n;
        delete d;
    }
    state.counters["heap_bytes_per_record"] = per_record;
}

// Standard output goes to the null device while a listing is timed.
class NullStdout {
  public:
    NullStdout() : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~NullStdout() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    NullStdout(const NullStdout &) = delete;
    NullStdout &operator=(const NullStdout &) = delete;

  private:
    int saved_;
};

void ListingModule(benchmark::State &state) {
    ModuleDeque d;
    fill(d, static_cast<int>(state.range(0)));
    NullStdout sink;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only drives the loop
    for (auto _ : state) {
        imprime_Deque(d.handle());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same printf calls over a std::list, as a caller would write them.
void ListingStdList(benchmark::State &state) {
    List d;
    fill(d, static_cast<int>(state.range(0)));
    NullStdout sink;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable only drives the loop
    for (auto _ : state) {
        for (const aluno &al : d.items()) {
            std::printf("Matricula: %d\n", al.matricula);
            std::printf("Nome: %.*s\n", static_cast<int>(sizeof al.nome), al.nome);
            std::printf("Notas: %f %f %f\n", static_cast<double>(al.n1), static_cast<double>(al.n2),
                        static_cast<double>(al.n3));
            std::puts("-------------------------------");
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class D> struct Impl { using type = D; };

// RegisterBenchmark's own body, written out here: the analyser takes the
// object that the registry keeps for a leak, and reports it inside
// benchmark.h unless the allocation is on a line of ours.
benchmark::internal::Benchmark *register_benchmark(const std::string &name,
                                                   void (*fn)(benchmark::State &)) {
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the registry owns it
    return benchmark::internal::RegisterBenchmarkInternal(
        new benchmark::internal::FunctionBenchmark(name.c_str(), fn));
}

// Registers one benchmark as "operation/impl" for the three implementations
// one after another, so that each sees the heap in much the same state.
// `pick` maps an Impl tag to the benchmark function for that implementation.
template <class Pick>
void add_all(const char *op, Pick pick,
             void (*configure)(benchmark::internal::Benchmark *) = nullptr) {
    const auto add = [&](const char *impl, void (*fn)(benchmark::State &)) {
        benchmark::internal::Benchmark *b = register_benchmark(std::string(op) + "/" + impl, fn);
        if (configure != nullptr) {
            configure(b);
        }
    };
    add("module", pick(Impl<ModuleDeque>{}));
    add("std::list", pick(Impl<List>{}));
    add("std::deque", pick(Impl<Deq>{}));
}

// Shorthand for the type an Impl tag stands for.
#define IMPL(tag) typename decltype(tag)::type

void register_all() {
    add_all("insert_front", [](auto t) { return Insert<IMPL(t), true>; });
    add_all("insert_back", [](auto t) { return Insert<IMPL(t), false>; });
    add_all("remove_front", [](auto t) { return Remove<IMPL(t), true>; });
    add_all("remove_back", [](auto t) { return Remove<IMPL(t), false>; });
    add_all("pair_front_front", [](auto t) { return SteadyPair<IMPL(t), true, true>; });
    add_all("pair_back_back", [](auto t) { return SteadyPair<IMPL(t), false, false>; });
    add_all("pair_back_front", [](auto t) { return SteadyPair<IMPL(t), false, true>; });
    add_all("pair_front_back", [](auto t) { return SteadyPair<IMPL(t), true, false>; });
    add_all("pair_front_back_built", [](auto t) { return SteadyPair<IMPL(t), true, false, true>; });
    add_all("demo_pattern", [](auto t) { return DemoPattern<IMPL(t)>; });
    add_all("query_ends", [](auto t) { return QueryEnds<IMPL(t)>; });
    add_all(
        "size_and_predicates", [](auto t) { return SizeAndPredicates<IMPL(t)>; },
        [](benchmark::internal::Benchmark *b) {
            b->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::o1);
        });
    add_all(
        "fill_and_release", [](auto t) { return FillAndRelease<IMPL(t)>; },
        [](benchmark::internal::Benchmark *b) {
            b->RangeMultiplier(10)
                ->Range(1000, 1000000)
                ->Unit(benchmark::kMicrosecond)
                ->Complexity(benchmark::oN);
        });
    const auto sizes = [](benchmark::internal::Benchmark *b) {
        b->Arg(1000)->Arg(200000)->Unit(benchmark::kMicrosecond);
    };
    add_all(
        "workload", [](auto t) { return Workload<IMPL(t), Phase::all>; }, sizes);
    add_all(
        "workload_fill", [](auto t) { return Workload<IMPL(t), Phase::fill>; }, sizes);
    add_all(
        "workload_pairs", [](auto t) { return Workload<IMPL(t), Phase::pairs>; }, sizes);
    add_all(
        "workload_drain", [](auto t) { return Workload<IMPL(t), Phase::drain>; }, sizes);
    add_all(
        "memory", [](auto t) { return MemoryPerRecord<IMPL(t)>; },
        [](benchmark::internal::Benchmark *b) { b->Iterations(1)->Unit(benchmark::kMillisecond); });
    register_benchmark("listing/module", ListingModule)->Arg(1000);
    register_benchmark("listing/std::list", ListingStdList)->Arg(1000);
}

} // namespace

int main(int argc, char **argv) {
    register_all();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
