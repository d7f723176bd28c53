#include "hexview/core/HexModify.h"

#include "hexview/core/HexNumbers.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <type_traits>
#include <vector>

namespace HEXVIEW::INTERNAL {
namespace {

//
// Element operations.
//

// The loops are forced inline into ApplyOperation, so its per-processor copies vectorise them
// (the byte swaps of big-endian elements need SSSE3 or better to vectorise at all).
template <class T, bool BigEndian, class F>
[[gnu::always_inline]] inline void ForEachElement(std::uint8_t* p, std::size_t count, F f)
{
    for (std::size_t i = 0; i < count; ++i, p += sizeof(T)) {
        T v;
        std::memcpy(&v, p, sizeof(T));
        if constexpr (BigEndian)
            v = SwapByteOrder(v);
        v = f(v);
        if constexpr (BigEndian)
            v = SwapByteOrder(v);
        std::memcpy(p, &v, sizeof(T));
    }
}

template <class T, bool BigEndian>
[[gnu::always_inline]] inline void ApplyTyped(std::uint8_t* p, std::size_t count, DataOperation op, std::uint64_t operand)
{
    // Narrow elements are computed in 32 bits: promoted to int they could overflow.
    using W = std::conditional_t<(sizeof(T) < 4), std::uint32_t, T>;
    const T b = static_cast<T>(operand);
    const auto each = [&](auto f) { ForEachElement<T, BigEndian>(p, count, f); };
    // Shifts: the operand mod 32 (cut to the width afterwards), the low byte for 8-byte elements.
    const unsigned shift = sizeof(T) == 8 ? static_cast<unsigned>(b & 0xFF) : static_cast<unsigned>(b % 32);
    // Rotations: 4- and 8-byte operands count as signed 32-bit numbers.
    const int rotate = sizeof(T) >= 4 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(operand))
                                      : static_cast<int>(b);

    using enum DataOperation;
    switch (op) {
    case Assign: each([b](T) { return b; }); break;
    case Or: each([b](T v) { return static_cast<T>(v | b); }); break;
    case Xor: each([b](T v) { return static_cast<T>(v ^ b); }); break;
    case And: each([b](T v) { return static_cast<T>(v & b); }); break;
    case Not: each([](T v) { return static_cast<T>(~v); }); break;
    case Shl:
        if (shift >= sizeof(W) * 8)
            each([](T) { return T{0}; });
        else
            each([shift](T v) { return static_cast<T>(static_cast<W>(v) << shift); });
        break;
    case Shr:
        if (shift >= sizeof(W) * 8)
            each([](T) { return T{0}; });
        else
            each([shift](T v) { return static_cast<T>(static_cast<W>(v) >> shift); });
        break;
    case Rotl: each([rotate](T v) { return std::rotl(v, rotate); }); break;
    case Rotr: each([rotate](T v) { return std::rotr(v, rotate); }); break;
    case SwapBytes: each([](T v) { return SwapByteOrder(v); }); break;
    case Add: each([b](T v) { return static_cast<T>(static_cast<W>(v) + static_cast<W>(b)); }); break;
    case Subtract: each([b](T v) { return static_cast<T>(static_cast<W>(v) - static_cast<W>(b)); }); break;
    case Multiply: each([b](T v) { return static_cast<T>(static_cast<W>(v) * static_cast<W>(b)); }); break;
    case Divide:
        if (b != 0)
            each([b](T v) { return static_cast<T>(v / b); });
        break;
    case Ceiling: each([b](T v) { return v > b ? b : v; }); break;
    case Floor: each([b](T v) { return v < b ? b : v; }); break;
    }
}

template <class T>
[[gnu::always_inline]] inline void ApplyWidth(SpanByte bytes, DataOperation op, bool bigEndian, std::uint64_t operand)
{
    const std::size_t count = bytes.size() / sizeof(T);
    if (bigEndian && sizeof(T) > 1)
        ApplyTyped<T, true>(bytes.data(), count, op, operand);
    else
        ApplyTyped<T, false>(bytes.data(), count, op, operand);
}

bool IsOperandSize(std::uint8_t size)
{
    return size == 1 || size == 2 || size == 4 || size == 8;
}

bool NeedsOperand(DataOperation op)
{
    return op != DataOperation::Not && op != DataOperation::SwapBytes;
}

// The operand: the first operand-size bytes of the request's data, in host order.
std::uint64_t ReadOperand(const HEXMODIFYREQ& req)
{
    std::uint64_t operand = 0;
    const std::size_t n = std::min<std::size_t>(req.data.size(), req.operandSize);
    if (n == 0)
        return 0;
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(&operand, req.data.data(), n);
    else
        for (std::size_t i = 0; i < n; ++i)
            operand |= std::uint64_t{req.data[i]} << (8 * i);
    return operand;
}

std::uint64_t SaturatedAdd(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? ~std::uint64_t{0} : sum;
}

//
// The walker: regions in pieces of at most the cache size (providers), pieces in blocks after
// each of which progress is reported and a cancel is looked for.
//

constexpr std::size_t kBlock = 0x10000; // a multiple of every element width

struct WalkShape {
    std::uint64_t element{1}; // a region shorter than this ends the job
    std::uint64_t unit{1};    // each region is used up to a whole number of these
    std::uint64_t align{1};   // pieces and blocks hold whole numbers of these
};

class Walker {
public:
    Walker(const HexDataAccess& data, ProgressState& progress)
        : m_data(data)
        , m_progress(progress)
    {
    }

    // step(dst, length, position in the region) writes length bytes; false ends the job early
    // (cancelled, or the data gave out).
    template <class Step>
    bool Walk(const VecRegion& regions, const WalkShape& shape, Step&& step)
    {
        const bool provider = m_data.DataProvider() != nullptr;
        const std::uint64_t cache = m_data.GetCacheSize();
        for (const HEXREGION& region : regions) {
            if (region.size < shape.element)
                return false;
            const std::uint64_t usable = region.size / shape.unit * shape.unit;
            std::uint64_t pos = 0;
            while (pos < usable) {
                std::uint64_t want = usable - pos;
                if (provider)
                    want = std::min(want, cache / shape.align * shape.align);
                const HEXREGION where{region.offset + pos, want, 0};
                const SpanByte span = m_data.GetDataSpan(where);
                const std::uint64_t got = std::min<std::uint64_t>(span.size(), want) / shape.align * shape.align;
                if (got == 0)
                    return false; // a provider that gives no usable bytes
                for (std::uint64_t b = 0; b < got;) {
                    const std::uint64_t len = std::min<std::uint64_t>(kBlock, got - b);
                    step(span.data() + b, static_cast<std::size_t>(len), pos + b);
                    b += len;
                    m_written += len;
                    m_progress.SetCurrent(m_done + pos + b);
                    if (m_progress.CancelRequested()) {
                        m_data.CommitProviderData(span.first(b), {where.offset, b, 0});
                        m_canceled = true;
                        return false;
                    }
                }
                m_data.CommitProviderData(span.first(got), {where.offset, got, 0});
                pos += got;
            }
            m_done = SaturatedAdd(m_done, region.size);
            m_progress.SetCurrent(m_done);
        }
        return true;
    }

    [[nodiscard]] std::uint64_t Written() const { return m_written; }
    [[nodiscard]] bool Canceled() const { return m_canceled; }

private:
    const HexDataAccess& m_data;
    ProgressState& m_progress;
    std::uint64_t m_done{};
    std::uint64_t m_written{};
    bool m_canceled{};
};

//
// Element functions.
//

// Writes the repetition of a pattern that starts at position 0 of each region. Short patterns
// are widened to a few KiB of whole copies, so each copy moves a useful amount of bytes.
class PatternFill {
public:
    explicit PatternFill(SpanCByte pattern)
    {
        constexpr std::size_t kWide = 4096;
        m_single = pattern.size() == 1;
        if (pattern.size() >= kWide || m_single) {
            m_wide = pattern;
            return;
        }
        const std::size_t copies = (kWide + pattern.size() - 1) / pattern.size();
        m_own.reserve(copies * pattern.size());
        for (std::size_t i = 0; i < copies; ++i)
            m_own.insert(m_own.end(), pattern.begin(), pattern.end());
        m_wide = m_own;
    }

    void operator()(std::uint8_t* dst, std::size_t len, std::uint64_t pos) const
    {
        if (m_single) {
            std::memset(dst, m_wide[0], len);
            return;
        }
        // m_wide holds whole copies, so a position in it is the same position in the pattern.
        std::size_t at = static_cast<std::size_t>(pos % m_wide.size());
        while (len > 0) {
            const std::size_t n = std::min(len, m_wide.size() - at);
            std::memcpy(dst, m_wide.data() + at, n);
            dst += n;
            len -= n;
            at = 0;
        }
    }

private:
    std::vector<std::uint8_t> m_own;
    SpanCByte m_wide;
    bool m_single{false};
};

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed)
        : m_engine(seed)
    {
    }
    std::uint64_t Next() { return m_dist(m_engine); }

    // Little-endian 64-bit values.
    void FillValues(std::uint8_t* dst, std::size_t len)
    {
        for (std::size_t i = 0; i + 8 <= len; i += 8) {
            std::uint64_t v = Next();
            if constexpr (std::endian::native == std::endian::big)
                v = SwapByteOrder(v);
            std::memcpy(dst + i, &v, 8);
        }
    }
    // The low byte of one value per byte.
    void FillBytes(std::uint8_t* dst, std::size_t len)
    {
        for (std::size_t i = 0; i < len; ++i)
            dst[i] = static_cast<std::uint8_t>(Next());
    }

private:
    std::mt19937 m_engine;
    std::uniform_int_distribution<std::uint64_t> m_dist;
};

struct AlignedFree {
    void operator()(std::uint8_t* p) const { ::operator delete[](p, std::align_val_t{32}); }
};

bool RunRandom(Walker& walker, const HexDataAccess& data, const HEXMODIFYREQ& req, std::uint32_t seed)
{
    RandomSource random(seed);
    const auto bytes = [&](std::uint8_t* dst, std::size_t len, std::uint64_t) { random.FillBytes(dst, len); };
    const HEXREGION& first = req.regions.front();
    const bool single = req.regions.size() == 1;

    if (req.mode == ModifyMode::RandomFast && single && first.size >= data.GetCacheSize()) {
        // One random block, repeated through the region; the tail takes its first bytes.
        std::unique_ptr<std::uint8_t[], AlignedFree> block(
            static_cast<std::uint8_t*>(::operator new[](kRandomBlockSize, std::align_val_t{32})));
        random.FillValues(block.get(), kRandomBlockSize);
        const PatternFill fill(SpanCByte(block.get(), kRandomBlockSize));
        return walker.Walk(req.regions, {}, fill);
    }
    if (req.mode == ModifyMode::RandomMt19937 && single && first.size >= 8) {
        const std::uint64_t whole = first.size / 8 * 8;
        const auto values = [&](std::uint8_t* dst, std::size_t len, std::uint64_t) { random.FillValues(dst, len); };
        if (!walker.Walk({{first.offset, whole, 0}}, {8, 8, 8}, values))
            return false;
        return whole == first.size || walker.Walk({{first.offset + whole, first.size - whole, 0}}, {}, bytes);
    }
    return walker.Walk(req.regions, {}, bytes);
}

ModifyOutcome Run(const HexDataAccess& data, const HEXMODIFYREQ& req, ProgressState& progress, std::uint32_t seed,
                  Walker& walker)
{
    switch (req.mode) {
    case ModifyMode::WriteOnce: {
        std::uint64_t written = 0;
        for (const HEXREGION& where : WrittenRegions(req)) {
            const auto size = std::min<std::uint64_t>(where.size, req.data.size());
            const std::uint64_t done = data.WriteBytes(where.offset, req.data.first(size));
            written += done;
            progress.SetCurrent(written);
            if (done != size)
                return {written, false}; // the regions after it stay as they were
        }
        return {written, true};
    }
    case ModifyMode::RepeatData: {
        const std::uint64_t length = req.data.size();
        const PatternFill fill(req.data);
        const bool done = walker.Walk(req.regions, {length, length, 1}, fill);
        return {walker.Written(), done};
    }
    case ModifyMode::Operation: {
        const std::uint64_t operand = ReadOperand(req);
        const std::uint8_t width = req.operandSize;
        const auto apply = [&](std::uint8_t* dst, std::size_t len, std::uint64_t) {
            ApplyOperation(SpanByte(dst, len), req.operation, width, req.bigEndian, operand);
        };
        const bool done = walker.Walk(req.regions, {width, width, width}, apply);
        return {walker.Written(), done};
    }
    case ModifyMode::RandomMt19937:
    case ModifyMode::RandomFast: {
        const bool done = RunRandom(walker, data, req, seed);
        return {walker.Written(), done};
    }
    }
    return {};
}

} // namespace

// ThreadSanitizer's run-time is not set up yet when the loader calls an ifunc resolver, so a
// TSan build keeps the portable clone only.
#if defined(__SANITIZE_THREAD__)
#define TARVIX_TARGET_CLONES(...)
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TARVIX_TARGET_CLONES(...)
#endif
#endif
#ifndef TARVIX_TARGET_CLONES
#define TARVIX_TARGET_CLONES(...) [[gnu::target_clones(__VA_ARGS__)]]
#endif

TARVIX_TARGET_CLONES("avx2", "default") void ApplyOperation(SpanByte bytes, DataOperation op, std::uint8_t width,
                                                               bool bigEndian, std::uint64_t operand)
{
    switch (width) {
    case 1: ApplyWidth<std::uint8_t>(bytes, op, bigEndian, operand); break;
    case 2: ApplyWidth<std::uint16_t>(bytes, op, bigEndian, operand); break;
    case 4: ApplyWidth<std::uint32_t>(bytes, op, bigEndian, operand); break;
    case 8: ApplyWidth<std::uint64_t>(bytes, op, bigEndian, operand); break;
    default: break;
    }
}

namespace {

// PlanModify; without listTouched the plan lists no regions (a check of the request only).
std::optional<ModifyPlan> Plan(const HEXMODIFYREQ& req, std::uint64_t dataSize, bool listTouched)
{
    if (req.regions.empty())
        return std::nullopt;
    ModifyPlan plan;
    std::uint64_t element = 1;
    switch (req.mode) {
    case ModifyMode::WriteOnce: {
        const std::span<const HEXREGION> written = WrittenRegions(req);
        plan.writesWhole = true;
        for (const HEXREGION& where : written) {
            const auto size = std::min<std::uint64_t>(where.size, req.data.size());
            if (size == 0 || !FitsInside(where.offset, size, dataSize))
                return std::nullopt;
            plan.writesWhole = plan.writesWhole && size == where.size;
            plan.total = SaturatedAdd(plan.total, size);
        }
        if (!plan.writesWhole && listTouched) {
            // Some region is longer than the data written there: only that much is touched.
            VecRegion touched;
            touched.reserve(written.size());
            for (const HEXREGION& where : written)
                touched.push_back({where.offset, std::min<std::uint64_t>(where.size, req.data.size()), 0});
            plan.ListTouched(std::move(touched));
        }
        return plan;
    }
    case ModifyMode::RepeatData:
        element = req.data.size();
        if (element == 0)
            return std::nullopt;
        break;
    case ModifyMode::Operation:
        if (!IsOperandSize(req.operandSize) || req.operation > DataOperation::Floor)
            return std::nullopt;
        if (NeedsOperand(req.operation) && req.data.size() < req.operandSize)
            return std::nullopt;
        // The operand is cut to the element: a divisor whose cut is zero would change nothing.
        if (req.operation == DataOperation::Divide && ReadOperand(req) == 0)
            return std::nullopt;
        element = req.operandSize;
        break;
    case ModifyMode::RandomMt19937:
    case ModifyMode::RandomFast:
        break;
    default:
        return std::nullopt;
    }
    if (req.regions.front().size < element)
        return std::nullopt;
    for (const HEXREGION& region : req.regions) {
        if (!FitsInside(region.offset, region.size, dataSize))
            return std::nullopt;
        plan.total = SaturatedAdd(plan.total, region.size);
    }
    if (listTouched) {
        VecRegion touched;
        touched.reserve(req.regions.size());
        for (const HEXREGION& region : req.regions)
            touched.push_back({region.offset, region.size, 0});
        plan.ListTouched(std::move(touched));
    }
    plan.usesWorker = true;
    return plan;
}

} // namespace

std::optional<ModifyPlan> PlanModify(const HEXMODIFYREQ& req, std::uint64_t dataSize)
{
    return Plan(req, dataSize, true);
}

ModifyOutcome RunModify(const HexDataAccess& data, const HEXMODIFYREQ& req, ProgressState& progress,
                        std::uint32_t seed) noexcept
{
    Walker walker(data, progress);
    ModifyOutcome outcome;
    try {
        if (Plan(req, data.GetDataSize(), false))
            outcome = Run(data, req, progress, seed, walker);
    } catch (...) {
        // A provider that threw or memory that ran out: what was written stays written. A write
        // once does not count its pieces, so it counts as written: the caller then keeps an
        // undo record and tells the owner, which is harmless where nothing changed.
        const bool once = req.mode == ModifyMode::WriteOnce;
        outcome = {once ? std::max<std::uint64_t>(req.data.size(), 1) : walker.Written(), false};
    }
    outcome.canceled = walker.Canceled();
    progress.RequestClose();
    return outcome;
}

} // namespace HEXVIEW::INTERNAL
