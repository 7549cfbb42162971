/*
 * Builds a complete palette PNG in memory, with its own checksums and compression. EncodePng
 * filters the rows into one buffer, has a Deflater compress it and wraps the result as a zlib
 * stream; Chunk then frames the header, palette, image data and end marker in the order PNG
 * requires. A Deflater keeps its output and bit position between calls and never resets them, so
 * each object serves a single Compress.
 */
#include "levelgen/Png.h"

#include <string_view>

namespace levelgen {

namespace {

// The usual reflected CRC-32, bit by bit. It starts from all ones but leaves out the final
// inversion, which Chunk applies.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
    for (std::size_t k = 0; k < n; ++k) {
        crc ^= data[k];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

// Deflate with the fixed Huffman codes, literals and runs (distance 1) only.
class Deflater {
public:
    std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& data) {
        Bits(1, 1);  // last block
        Bits(1, 2);  // fixed codes
        std::size_t k = 0;
        while (k < data.size()) {
            // The first byte of a run goes out as a literal, because a copy needs something to
            // point back to. Ten equal bytes become one literal and a length of 9; the copy then
            // repeats its own output.
            Literal(data[k]);
            std::size_t run = 0;
            while (k + 1 + run < data.size() && data[k + 1 + run] == data[k] && run < 258) ++run;
            // Deflate has no copy shorter than 3, so shorter runs go out as literals on the next
            // passes. The limit of 258 above is its longest copy.
            if (run >= 3) {
                Length(static_cast<int>(run));
                Bits(0, 5);  // distance code 0: one byte back
                k += run;
            }
            ++k;
        }
        Symbol(256);
        // Sends the last, partly filled byte; its unused high bits are zero.
        if (used_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_));
        return out_;
    }

private:
    // Fills each byte from its lowest bit, as Deflate asks for everything except Huffman codes. A
    // count of 0 writes nothing, which Length relies on for codes without extra bits.
    void Bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            acc_ |= ((value >> i) & 1u) << used_;
            if (++used_ == 8) {
                out_.push_back(static_cast<std::uint8_t>(acc_));
                acc_ = 0;
                used_ = 0;
            }
        }
    }
    // Huffman codes go out most significant bit first.
    void Code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bits((code >> i) & 1u, 1);
    }
    // The four ranges of the fixed code table: 0 to 255 are literals, 256 ends the block and 257
    // upwards are lengths.
    void Symbol(int s) {
        if (s < 144) Code(0x30 + s, 8);
        else if (s < 256) Code(0x190 + s - 144, 9);
        else if (s < 280) Code(s - 256, 7);
        else Code(0xC0 + s - 280, 8);
    }
    void Literal(std::uint8_t v) { Symbol(v); }
    // Takes 3 to 258; a smaller value would run off the front of the table. A length of 20 finds
    // base 19 at index 12, so it sends symbol 269 and then 1 in two extra bits.
    void Length(int len) {
        static constexpr int kBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr int kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        int code = 28;
        while (kBase[code] > len) --code;
        Symbol(257 + code);
        Bits(static_cast<std::uint32_t>(len - kBase[code]), kExtra[code]);
    }

    std::vector<std::uint8_t> out_;
    std::uint32_t acc_ = 0;
    int used_ = 0;
};

void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(x >> s));
}

// The length counts the body alone, while the checksum covers type and body, which is why `start`
// is taken after the length is written.
void Chunk(std::vector<std::uint8_t>& png, std::string_view type, const std::vector<std::uint8_t>& body) {
    Put32(png, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, Crc32(png.data() + start, png.size() - start) ^ 0xFFFFFFFFu);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& pixels,
                                    const std::vector<std::array<std::uint8_t, 3>>& palette) {
    // Every row as its difference from the row above ("Up" filter): a chart's
    // columns repeat down the picture, so most of it becomes runs of zeros.
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(width + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(2);
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            // The difference wraps modulo 256, so 0 below 4 is stored as 252 and the reader adds
            // it back the same way. The top row is stored as it is.
            raw.push_back(static_cast<std::uint8_t>(pixels[at] - (y > 0 ? pixels[at - width] : 0)));
        }
    }
    // Adler-32, which zlib wants over the uncompressed bytes, here the filtered rows with their
    // filter bytes.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    const std::vector<std::uint8_t> deflated = Deflater().Compress(raw);
    z.insert(z.end(), deflated.begin(), deflated.end());
    Put32(z, (b << 16) | a);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    // Eight bits per pixel, colour type 3 for a palette, then the standard compression and filter
    // methods and no interlacing.
    header.insert(header.end(), {8, 3, 0, 0, 0});
    Chunk(png, "IHDR", header);
    std::vector<std::uint8_t> plte;
    for (const auto& c : palette) plte.insert(plte.end(), c.begin(), c.end());
    Chunk(png, "PLTE", plte);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace levelgen
