#pragma once

// The byte arrays late-bound callers hand the message and NAME objects: a
// safe array whose shape decides whether it is taken. Typed callers pass a
// QByteArray, which has no bounds to check.

#include "platform/com/Variant.h"

#include <QByteArray>

#include <cstdint>

// A message's data: E_UNEXPECTED unless v holds an array of one-byte
// unsigned elements, E_INVALIDARG for more than 1785 elements or a lower
// bound above 0.
HRESULT J1939MessageDataFromArray(const Variant &v, QByteArray &data);
// A received message's data: E_INVALIDARG for anything but a byte array of
// at most 1785 elements.
HRESULT J1939ReceivedDataFromArray(const Variant &v, QByteArray &data);
// A NAME: one dimension, one-byte elements (signed or unsigned), a lower
// bound of at most 1 and exactly 8 elements (counted as upper bound + 1 for
// lower bound 0, else as the upper bound); else E_INVALIDARG. The bytes are
// taken from the first element on, least significant first.
HRESULT J1939NameFromArray(const Variant &v, uint64_t &name);
