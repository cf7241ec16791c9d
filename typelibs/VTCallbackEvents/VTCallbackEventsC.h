/* The plain C faces of the transmit and receive events that callback
 * libraries get as the one argument of their transmit exports
 * (OnBeforeTransmit, OnAfterTransmit, OnResume, OnPause, OnReset) and their
 * receive exports (OnReceive, OnTimingError). The argument points to an object whose first
 * member is a pointer to a table of functions in a fixed slot order; each
 * function takes the object first and returns an HRESULT (0 success, a
 * negative value failure). Getters return their value through the last out
 * pointer. Strings are UTF-16 with a length; the ones the host hands out are
 * made by the host and freed with FreeString of the same table. Byte arrays
 * are a pointer and a count. The object belongs to its message row and is
 * valid while the callback runs; AddRef and Release answer 1.
 *
 * Exports are declared by the library as
 *   extern "C" int32_t OnBeforeTransmit(VTTransmitEventC *event);
 *   extern "C" int32_t OnReceive(VTReceiveEventC *event);
 */
#ifndef VT_CALLBACK_EVENTS_C_H
#define VT_CALLBACK_EVENTS_C_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t VTHRESULT;
typedef struct VTTransmitEventC VTTransmitEventC;
typedef struct VTReceiveEventC VTReceiveEventC;

#define VT_S_OK ((VTHRESULT)0)
#define VT_E_FAIL ((VTHRESULT)0x80004005)
#define VT_E_POINTER ((VTHRESULT)0x80004003)
#define VT_E_INVALIDARG ((VTHRESULT)0x80070057)
#define VT_E_NOINTERFACE ((VTHRESULT)0x80004002)

/* The tags of VTDataVariant. */
enum { VT_VARIANT_EMPTY = 0, VT_VARIANT_BYTES = 1 };

/* The data as a tagged value: empty, or a byte array (bytes made by the
 * host for a getter, freed with FreeBytes). */
typedef struct VTDataVariant {
    int32_t tag;
    int32_t count;
    uint8_t *bytes;
} VTDataVariant;

/* Slots 0-26, the same in both event tables: IUnknown and the message
 * event, each member taking the event object of type Self first. */
#define VT_MESSAGE_EVENT_SLOTS(Self)                                                                         \
    /* 0-2 */                                                                                                \
    VTHRESULT (*QueryInterface)(Self *self, const uint8_t iid[16], void **object);                           \
    uint32_t (*AddRef)(Self *self);                                                                          \
    uint32_t (*Release)(Self *self);                                                                         \
    /* 3-26: the message event */                                                                            \
    VTHRESULT (*get_Bus)(Self *self, int32_t *value);                                                        \
    VTHRESULT (*get_ID)(Self *self, int32_t *value);                                                         \
    VTHRESULT (*get_MsgType)(Self *self, int32_t *value);                                                    \
    VTHRESULT (*get_DataLength)(Self *self, int32_t *value);                                                 \
    VTHRESULT (*get_DLC)(Self *self, int32_t *value);                                                        \
    VTHRESULT (*get_Data)(Self *self, int32_t index, int32_t *value);                                        \
    VTHRESULT (*put_Data)(Self *self, int32_t index, int32_t value);                                         \
    VTHRESULT (*get_Data64)(Self *self, int64_t *value);                                                     \
    VTHRESULT (*put_Data64)(Self *self, int64_t value);                                                      \
    /* Copies at most capacity bytes into buffer; count gets the data length. */                             \
    VTHRESULT (*get_DataArray)(Self *self, uint8_t *buffer, int32_t capacity, int32_t *count);               \
    /* Fails (and changes nothing) for a null pointer with a count, a negative                               \
     * count, an element size other than 1 or more bytes than the message takes. */                          \
    VTHRESULT (*put_DataArray)(Self *self, const uint8_t *bytes, int32_t count, int32_t elementSize);        \
    VTHRESULT (*get_DataVariant)(Self *self, VTDataVariant *value);                                          \
    VTHRESULT (*put_DataVariant)(Self *self, const VTDataVariant *value);                                    \
    VTHRESULT (*get_EventCount)(Self *self, int32_t *value);                                                 \
    VTHRESULT (*get_SymbolText)(Self *self, uint16_t **chars, int32_t *length);                              \
    VTHRESULT (*get_Timestamp)(Self *self, int32_t *value);                                                  \
    VTHRESULT (*get_Timestamp64)(Self *self, int64_t *value);                                                \
    VTHRESULT (*get_TimestampAbs)(Self *self, double *value);                                                \
    VTHRESULT (*get_TimestampAbsString)(Self *self, uint16_t **chars, int32_t *length);                      \
    VTHRESULT (*get_PGN)(Self *self, int32_t *value);                                                        \
    VTHRESULT (*get_Priority)(Self *self, int32_t *value);                                                   \
    VTHRESULT (*get_SourceAddress)(Self *self, int32_t *value);                                              \
    VTHRESULT (*get_DestinationAddress)(Self *self, int32_t *value);                                         \
    VTHRESULT (*PrintToOutputWindow)(Self *self, const uint16_t *chars, int32_t length);

/* The last three slots of both tables: the host's helpers. */
#define VT_EVENT_HELPER_SLOTS(Self)                                                                          \
    void (*FreeString)(uint16_t *chars);                                                                     \
    void (*FreeBytes)(uint8_t *bytes);                                                                       \
    /* The text of the last failure of this event's members (empty after a success). */                      \
    VTHRESULT (*get_LastErrorText)(Self *self, uint16_t **chars, int32_t *length);

typedef struct VTTransmitEventVtbl {
    VT_MESSAGE_EVENT_SLOTS(VTTransmitEventC)
    /* 27-39: the transmit event */
    VTHRESULT (*get_CycleTime)(VTTransmitEventC *self, int32_t *value);
    VTHRESULT (*put_CycleTime)(VTTransmitEventC *self, int32_t value);
    VTHRESULT (*get_IsPaused)(VTTransmitEventC *self, int16_t *value); /* -1 paused, 0 running */
    VTHRESULT (*put_IsPaused)(VTTransmitEventC *self, int16_t value);
    VTHRESULT (*get_Creator)(VTTransmitEventC *self, uint16_t **chars, int32_t *length);
    VTHRESULT (*get_Comment)(VTTransmitEventC *self, uint16_t **chars, int32_t *length);
    VTHRESULT (*put_Comment)(VTTransmitEventC *self, const uint16_t *chars, int32_t length);
    VTHRESULT (*get_LastError)(VTTransmitEventC *self, int32_t *value);
    VTHRESULT (*get_LastErrorType)(VTTransmitEventC *self, int32_t *value);
    VTHRESULT (*get_VariableValue)(VTTransmitEventC *self, const uint16_t *name, int32_t nameLength, double *value);
    VTHRESULT (*put_VariableValue)(VTTransmitEventC *self, const uint16_t *name, int32_t nameLength, double value);
    VTHRESULT (*get_VariableStringValue)(VTTransmitEventC *self, const uint16_t *name, int32_t nameLength,
                                         uint16_t **chars, int32_t *length);
    VTHRESULT (*put_VariableStringValue)(VTTransmitEventC *self, const uint16_t *name, int32_t nameLength,
                                         const uint16_t *chars, int32_t length);
    /* 40-42 */
    VT_EVENT_HELPER_SLOTS(VTTransmitEventC)
} VTTransmitEventVtbl;

struct VTTransmitEventC {
    const VTTransmitEventVtbl *lpVtbl;
};

/* The receive event: read only apart from the data members of slots 9, 11,
 * 13 and 15; times are in milliseconds. */
typedef struct VTReceiveEventVtbl {
    VT_MESSAGE_EVENT_SLOTS(VTReceiveEventC)
    /* 27-34: the receive event */
    VTHRESULT (*get_RcvNet)(VTReceiveEventC *self, int32_t *value);
    VTHRESULT (*get_Timeout)(VTReceiveEventC *self, int32_t *value);
    VTHRESULT (*get_TimingErrorCount)(VTReceiveEventC *self, int32_t *value);
    VTHRESULT (*get_VariableValue)(VTReceiveEventC *self, const uint16_t *name, int32_t nameLength, double *value);
    VTHRESULT (*get_VariableStringValue)(VTReceiveEventC *self, const uint16_t *name, int32_t nameLength,
                                         uint16_t **chars, int32_t *length);
    VTHRESULT (*get_MaxCycleTime)(VTReceiveEventC *self, int32_t *value);
    VTHRESULT (*get_MinCycleTime)(VTReceiveEventC *self, int32_t *value);
    VTHRESULT (*get_MinInterval)(VTReceiveEventC *self, int32_t *value);
    /* 35-37 */
    VT_EVENT_HELPER_SLOTS(VTReceiveEventC)
} VTReceiveEventVtbl;

struct VTReceiveEventC {
    const VTReceiveEventVtbl *lpVtbl;
};

#ifdef __cplusplus
}
#endif

#endif
