#pragma once
// Veltrix6 type library: the stream that the host hands to add-in documents
// for saving and loading. A plain interface: called by slot only.

#include "typelibs/TypeLibDecl.h"

struct IVTStream : IUnknown
{
    virtual ComPtr<IUnknown> Stream() = 0;
    virtual ComPtr<IVTStream> Clone() = 0;
    virtual void Commit(int32_t grfCommitFlags) = 0;
    virtual int32_t CopyTo(IVTStream *pStream, int32_t cb, int32_t &pcbRead) = 0;
    virtual void LockRegion(int32_t libOffset, int32_t cb, int32_t dwLockType) = 0;
    virtual int32_t Read(uint8_t *pByte, int32_t cb) = 0;
    virtual void Revert() = 0;
    virtual int32_t Seek(int32_t dlibMove, int32_t dwOrigin) = 0;
    virtual int32_t Size() = 0;
    virtual void setSize(int32_t value) = 0;
    virtual void UnlockRegion(int32_t libOffset, int32_t cb, int32_t dwLockType) = 0;
    virtual int32_t Write(const uint8_t *pByte, int32_t cb) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTStream, IUnknown, "{7038EC3B-848A-4882-A5D2-A371CEEB3FBE}")
