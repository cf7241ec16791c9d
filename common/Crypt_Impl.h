#pragma once

#include <QString>

#include <cstddef>

// Digests as lowercase hexadecimal. Algorithm 0 MD4, 1 MD5, 2 and 3 SHA-1;
// any other algorithm or no data gives an empty text.
QString HashToHex(int algorithm, const void *data, std::size_t length);
// MD5 over the text's UTF-16 little-endian bytes; empty for an empty text.
QString HashTextToHex(const QString &text);
