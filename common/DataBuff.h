#pragma once

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

static_assert(std::endian::native == std::endian::little, "data buffers keep byte 0 as the low byte");

class TDataBuff64;

// The data bytes of one CAN or CAN FD message, and of the masks and values
// that signals are read and written with. TDataBuff64 keeps up to 8 bytes in
// one 64-bit field; TDynamicDataBuff keeps longer data (CAN FD, up to 64
// bytes) in a byte array; Create picks one by size.
//
// Bit positions: Intel order numbers bit p as bit (p mod 8) of byte p div 8,
// a field's start holding its least significant bit; Motorola order numbers
// bit p as bit (7 - p mod 8) of byte p div 8, a field's start holding its most
// significant bit. Out-of-range indexes, starts and counts are answered as
// documented per operation (nothing done, 0 returned); nothing raises.
class TDataBuff
{
public:
    virtual ~TDataBuff() = default;

    // TDataBuff64 for up to 8 bytes, else TDynamicDataBuff; bytes set to init.
    static std::unique_ptr<TDataBuff> Create(std::uint16_t size, std::uint8_t init = 0);

    std::uint16_t Size() const { return m_size; }
    int BitSize() const { return int(m_size) * 8; }
    bool IsZero() const;

    bool IsMask = false;
    bool IsAlignedMask = false;
    bool ParentIsMsg = false;

    // Text forms: upper-case hexadecimal, two digits per byte. AsString stops
    // after the last byte that is not 0; AsRawString shows all Size bytes.
    virtual QString GetAsString() const;
    // Zeroes the data and fills it from hexadecimal text, two digits per byte.
    virtual void SetAsString(const QString &text);
    virtual QString GetAsRawString() const;

    virtual std::uint8_t *GetDataPointer() = 0;
    virtual const std::uint8_t *GetDataPointer() const = 0;

    // Little-endian access by byte, word and long-word index; an index out of
    // range reads 0 and writes nothing.
    virtual std::uint8_t GetData8(int index) const = 0;
    virtual void SetData8(int index, std::uint8_t value) = 0;
    virtual std::uint16_t GetData16(int index) const = 0;
    virtual void SetData16(int index, std::uint16_t value) = 0;
    virtual std::uint32_t GetData32(int index) const = 0;
    virtual void SetData32(int index, std::uint32_t value) = 0;
    // The first up to 8 bytes as a little-endian number.
    virtual std::uint64_t GetData64() const = 0;
    virtual void SetData64(std::uint64_t value) = 0;

    virtual void SetSize(std::uint16_t size) = 0;
    virtual std::unique_ptr<TDataBuff> Clone() const = 0;
    virtual void ZeroData() = 0;
    virtual void InitData(std::uint8_t value) = 0;
    virtual void Assign(const TDataBuff &source) = 0;
    // Own bytes start..start+count-1 to the beginning of dest.
    virtual void CopyBytesTo(TDataBuff &dest, std::uint16_t start, std::uint16_t count) const = 0;
    virtual void CopyData(const TDataBuff &source) = 0;
    // count bytes of source into the own bytes from start (Motorola: reversed).
    virtual void CopyBytes(const std::uint8_t *source, std::uint16_t start, std::uint16_t count, bool motorola) = 0;
    // Writes the low count bits of data into the field (start, count).
    virtual void CopyBits(std::uint64_t data, std::uint64_t mask, std::uint16_t start, std::uint16_t count,
                          bool motorola) = 0;
    virtual void Swap() = 0;
    virtual void ShiftLeft(std::uint16_t count) = 0;
    virtual void OrData(const TDataBuff &other) = 0;
    virtual void AndData(const TDataBuff &other) = 0;
    virtual void AndNotData(const TDataBuff &other) = 0;
    virtual void InsertData(const TDataBuff &data, const TDataBuff &mask) = 0;
    // 1, 0 or -1; a buffer with more bytes is greater.
    virtual int Compare(const TDataBuff &other) const = 0;
    virtual bool IsEqual(const TDataBuff &other) const = 0;

    virtual bool GetBit(std::uint16_t index, bool motorola) const = 0;
    // The field's bits, masked with mask (a CreateMask(count) mask) and
    // sign-extended from bit count-1. A field not inside the buffer reads 0.
    virtual std::int64_t GetSigned(std::uint16_t start, std::uint16_t count, bool motorola,
                                   const TDataBuff64 &mask) const = 0;
    // Without a mask the raw value also holds the bits beyond the field.
    virtual std::uint64_t GetUnsigned(std::uint16_t start, std::uint16_t count, bool motorola,
                                      const TDataBuff64 *mask = nullptr) const = 0;
    // A double quote, the characters of count bytes from start (Motorola in
    // stored order, Intel reversed), a double quote; bytes 0-31 and 160-255
    // become nonVisible. The count is cut at the end of the data.
    QByteArray GetString(std::uint16_t start, std::uint16_t count, bool motorola, char nonVisible) const;

    // Byte-aligned typed values at byte start; 0 when the bytes do not all lie below Size.
    std::int16_t GetSmallInt(std::uint16_t start, bool motorola) const;
    std::int32_t Get3ByteSigned(std::uint16_t start, bool motorola) const;
    std::uint32_t Get3ByteUnsigned(std::uint16_t start, bool motorola) const;
    std::int32_t GetInteger(std::uint16_t start, bool motorola) const;
    std::uint32_t GetLongword(std::uint16_t start, bool motorola) const;
    virtual std::int64_t GetInt64(std::uint16_t start, bool motorola) const = 0;

protected:
    TDataBuff() = default;
    TDataBuff(const TDataBuff &) = default;
    TDataBuff &operator=(const TDataBuff &) = default;

    // count (1..8) bytes from start as an unsigned number; 0 when not all below Size.
    std::uint64_t bytesAt(std::uint16_t start, int count, bool motorola) const;
    // How many bytes GetString may take from start.
    virtual int stringLimit(std::uint16_t start, std::uint16_t count) const;

    std::uint16_t m_size = 0;
};

// Up to 8 data bytes in one 64-bit field; the 8 bytes always exist.
class TDataBuff64 final : public TDataBuff
{
public:
    union T8ByteData
    {
        std::uint8_t Bytes[8];
        std::uint16_t Words[4];
        std::uint32_t Longs[2];
        std::uint64_t Value;
    };

    explicit TDataBuff64(std::uint16_t size = 8) { SetSize(size); }
    explicit TDataBuff64(const TDataBuff &source) { Assign(source); }
    TDataBuff64(const TDataBuff64 &source) : TDataBuff() { Assign(source); }
    TDataBuff64 &operator=(const TDataBuff64 &source) { Assign(source); return *this; }

    // The bits above a mask's field, for sign extension.
    std::uint64_t SignExtendMask = 0;
    const T8ByteData &Data() const { return m_data; }

    // The low count bits set; count 0 leaves the buffer as it is.
    void CreateMask(std::uint16_t count);
    // The same ones placed at the field (start, count) of the order.
    void CreateAlignedMask(std::uint16_t start, std::uint16_t count, bool motorola);

    std::uint8_t *GetDataPointer() override { return m_data.Bytes; }
    const std::uint8_t *GetDataPointer() const override { return m_data.Bytes; }
    std::uint8_t GetData8(int index) const override;
    void SetData8(int index, std::uint8_t value) override;
    std::uint16_t GetData16(int index) const override;
    void SetData16(int index, std::uint16_t value) override;
    std::uint32_t GetData32(int index) const override;
    void SetData32(int index, std::uint32_t value) override;
    std::uint64_t GetData64() const override { return m_data.Value; }
    void SetData64(std::uint64_t value) override { m_data.Value = value; }

    void SetSize(std::uint16_t size) override;
    std::unique_ptr<TDataBuff> Clone() const override;
    void ZeroData() override { m_data.Value = 0; }
    void InitData(std::uint8_t value) override { m_data.Value = 0x0101010101010101ull * value; }
    void Assign(const TDataBuff &source) override;
    void CopyBytesTo(TDataBuff &dest, std::uint16_t start, std::uint16_t count) const override;
    void CopyData(const TDataBuff &source) override { m_data.Value = source.GetData64(); }
    void CopyBytes(const std::uint8_t *source, std::uint16_t start, std::uint16_t count, bool motorola) override;
    void CopyBits(std::uint64_t data, std::uint64_t mask, std::uint16_t start, std::uint16_t count,
                  bool motorola) override;
    void Swap() override { m_data.Value = __builtin_bswap64(m_data.Value); }
    void ShiftLeft(std::uint16_t count) override { m_data.Value = count >= 64 ? 0 : m_data.Value << count; }
    void OrData(const TDataBuff &other) override;
    void AndData(const TDataBuff &other) override;
    void AndNotData(const TDataBuff &other) override;
    void InsertData(const TDataBuff &data, const TDataBuff &mask) override;
    int Compare(const TDataBuff &other) const override;
    bool IsEqual(const TDataBuff &other) const override;

    bool GetBit(std::uint16_t index, bool motorola) const override;
    std::int64_t GetSigned(std::uint16_t start, std::uint16_t count, bool motorola,
                           const TDataBuff64 &mask) const override;
    std::uint64_t GetUnsigned(std::uint16_t start, std::uint16_t count, bool motorola,
                              const TDataBuff64 *mask = nullptr) const override;
    std::int64_t GetInt64(std::uint16_t start, bool motorola) const override;

protected:
    int stringLimit(std::uint16_t start, std::uint16_t count) const override;

private:
    std::uint64_t raw(std::uint16_t start, std::uint16_t count, bool motorola) const;
    T8ByteData m_data{};
};

// The reads of the decoding path are inline, so that callers holding a
// TDataBuff64 get them without a call.
inline std::uint64_t TDataBuff64::raw(std::uint16_t start, std::uint16_t count, bool motorola) const
{
    if (count == 0 || int(start) + count > 64)
        return 0; // not inside the buffer
    if (motorola)
        return __builtin_bswap64(m_data.Value) >> (64 - start - count);
    return m_data.Value >> start;
}

inline std::uint64_t TDataBuff64::GetUnsigned(std::uint16_t start, std::uint16_t count, bool motorola,
                                              const TDataBuff64 *mask) const
{
    const std::uint64_t value = raw(start, count, motorola);
    return mask ? value & mask->m_data.Value : value;
}

inline std::int64_t TDataBuff64::GetSigned(std::uint16_t start, std::uint16_t count, bool motorola,
                                           const TDataBuff64 &mask) const
{
    std::uint64_t value = raw(start, count, motorola) & mask.m_data.Value;
    if (count > 0 && count <= 64 && ((value >> (count - 1)) & 1))
        value |= mask.SignExtendMask;
    return std::int64_t(value);
}

// Data of any length (CAN FD: up to 64 bytes) in a byte array of Size bytes.
class TDynamicDataBuff final : public TDataBuff
{
public:
    explicit TDynamicDataBuff(std::uint16_t size = 0) { SetSize(size); }
    explicit TDynamicDataBuff(const TDataBuff &source) { Assign(source); }
    TDynamicDataBuff(const TDynamicDataBuff &source) : TDataBuff() { Assign(source); }
    TDynamicDataBuff &operator=(const TDynamicDataBuff &source) { Assign(source); return *this; }

    std::uint8_t *GetDataPointer() override { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    const std::uint8_t *GetDataPointer() const override { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    std::uint8_t GetData8(int index) const override;
    void SetData8(int index, std::uint8_t value) override;
    std::uint16_t GetData16(int index) const override;
    void SetData16(int index, std::uint16_t value) override;
    std::uint32_t GetData32(int index) const override;
    void SetData32(int index, std::uint32_t value) override;
    std::uint64_t GetData64() const override;
    void SetData64(std::uint64_t value) override;

    void SetSize(std::uint16_t size) override;
    std::unique_ptr<TDataBuff> Clone() const override;
    void ZeroData() override;
    void InitData(std::uint8_t value) override;
    void Assign(const TDataBuff &source) override;
    void CopyBytesTo(TDataBuff &dest, std::uint16_t start, std::uint16_t count) const override;
    void CopyData(const TDataBuff &source) override;
    void CopyBytes(const std::uint8_t *source, std::uint16_t start, std::uint16_t count, bool motorola) override;
    void CopyBits(std::uint64_t data, std::uint64_t mask, std::uint16_t start, std::uint16_t count,
                  bool motorola) override;
    void Swap() override;
    void ShiftLeft(std::uint16_t count) override;
    void OrData(const TDataBuff &other) override;
    void AndData(const TDataBuff &other) override;
    void AndNotData(const TDataBuff &other) override;
    void InsertData(const TDataBuff &data, const TDataBuff &mask) override;
    int Compare(const TDataBuff &other) const override;
    bool IsEqual(const TDataBuff &other) const override;

    bool GetBit(std::uint16_t index, bool motorola) const override;
    std::int64_t GetSigned(std::uint16_t start, std::uint16_t count, bool motorola,
                           const TDataBuff64 &mask) const override;
    std::uint64_t GetUnsigned(std::uint16_t start, std::uint16_t count, bool motorola,
                              const TDataBuff64 *mask = nullptr) const override;
    std::int64_t GetInt64(std::uint16_t start, bool motorola) const override;

private:
    std::uint64_t raw(std::uint16_t start, std::uint16_t count, bool motorola) const;
    std::vector<std::uint8_t> m_bytes;
};
