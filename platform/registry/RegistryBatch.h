#pragma once

#include "platform/registry/Registry.h"

#include <new>

// Groups many changes of one root into a single write of its file, for code
// that stores dozens of values at once (settings at shutdown, server
// registration). While a batch lives, the calling thread holds the root:
// its changes are visible in this process at once and reach the file, and so
// other processes, together when the batch ends; other threads and processes
// that change the root wait meanwhile. Keep a batch short and never wait for
// another thread inside it.
//
//   {
//       TRegistryBatch batch(HKEY_CURRENT_USER);
//       TRegistry reg;
//       reg.OpenKey(key, true);
//       reg.WriteInteger(...);  ...
//       batch.Commit();   // raises ERegistryException when the file cannot be written
//   }
//
// Without Commit the destructor writes the changes and only logs a failure.
// Batches nest; the outermost one writes. A process forked inside a batch
// inherits it unwritten: start other processes before or after a batch.
//
// The std::nothrow form is for settings written on the way out (destructors,
// clean-up): when the root cannot be taken it holds nothing, and each change
// is then written, or refused, on its own as without a batch.
class TRegistryBatch
{
public:
    explicit TRegistryBatch(HKEY root);
    TRegistryBatch(HKEY root, const std::nothrow_t &) noexcept;
    ~TRegistryBatch();
    TRegistryBatch(const TRegistryBatch &) = delete;
    TRegistryBatch &operator=(const TRegistryBatch &) = delete;

    void Commit();

private:
    RegHive m_hive;
    bool m_open = true;
};
