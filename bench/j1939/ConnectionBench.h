#pragma once

// The main program's side of J1939 receiving: messages a node has queued
// read through TConnectionProtocolJ1939::ReadNextMessageFromQueue into the
// protocol's message buffer, for 8-byte and 1785-byte messages.

#include "addins/j1939/MivoApiBinding.h"

void benchConnectionReads(const TMivoApiTable &table);
