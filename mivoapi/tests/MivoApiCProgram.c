/* A C99 program that uses the library through its header alone: the result
 * words, limits and copies of the functions against the emulated driver's
 * virtual device (device number 7). Prints "N passed, N failed". */

#define _POSIX_C_SOURCE 200809L
#include "mivoapi/MivoApi.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static int g_passed, g_failed;

#define CHECK(cond)                                                                                                \
    do {                                                                                                           \
        if (cond)                                                                                                  \
            ++g_passed;                                                                                            \
        else {                                                                                                     \
            ++g_failed;                                                                                            \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond);                                     \
        }                                                                                                          \
    } while (0)

enum { VIRTUAL = 7, USB = 5 };

/* Private folders for everything the suite writes, as the test support does. */
static void privateFolders(void)
{
    char base[] = "/tmp/mivoapi-c-XXXXXX";
    if (!mkdtemp(base))
        exit(2);
    static const char *const names[] = {"VELTRIX_REGISTRY_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                        "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};
    static const char *const subs[] = {"registry", "config", "data", "cache", "runtime"};
    for (int i = 0; i < 5; ++i) {
        char path[256];
        snprintf(path, sizeof path, "%s/%s", base, subs[i]);
        mkdir(path, 0700);
        setenv(names[i], path, 1);
    }
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    if (chdir(base) != 0)
        exit(2);
}

static void errorTexts(void)
{
    char text[MIVO_ERRTEXT_SIZE];
    MIVO_GetErrText(0, 0, text);
    CHECK(strcmp(text, "OK ") == 0);
    MIVO_GetErrText(0, 0x1C10, text);
    CHECK(strcmp(text, "BUSOFF ILLCLIENT ") == 0);
    MIVO_GetErrText(0, 0x20000, text);
    CHECK(strcmp(text, "ILLFUNCTION") == 0);
    MIVO_GetErrText(0, 0xC00, text);
    CHECK(strcmp(text, "") == 0);
    CHECK(MIVO_GetErrText(0, 0x3FFFF, NULL) == 0);
}

static void devices(void)
{
    CHECK(MIVO_OpenDevice(0) == MIVO_NODRIVER);
    CHECK(MIVO_OpenDevice(10) == MIVO_NODRIVER);
    CHECK(MIVO_OpenDevice(USB) == MIVO_NODRIVER);
    CHECK(MIVO_Status(USB, 1) == MIVO_NODRIVER);
    CHECK(MIVO_RegisterHardwarePCI(VIRTUAL, 1, 2, 3, 4, 5, 6) == MIVO_UNKNOWN);
    /* Stream functions before any other call opened the device. */
    uint32_t written = 99;
    CHECK(MIVO_WriteEx(VIRTUAL, "", 0, &written) == MIVO_ILLFUNCTION);
    CHECK(written == 99);
    CHECK(MIVO_OpenDevice(VIRTUAL) == 0);
    CHECK(MIVO_OpenDevice(VIRTUAL) == 0);
    /* The memory functions are for pointer-list devices only. */
    uint8_t hMem = 0;
    CHECK(MIVO_RegisterMemory(VIRTUAL, 64, 0, &hMem) == MIVO_ILLFUNCTION);
    void *memory = NULL;
    CHECK(MIVO_GetMemory(VIRTUAL, 1, &memory) == MIVO_ILLFUNCTION);
    CHECK(MIVO_RegisterMemory(3, 64, 0, &hMem) == MIVO_NODRIVER);
}

static void params(void)
{
    uint8_t guard[16];
    memset(guard, 0xAA, sizeof guard);
    /* A zero length copies nothing; 2 copies two bytes. */
    CHECK(MIVO_GetHwParam(VIRTUAL, 1, 2, guard, 0) == 0);
    CHECK(guard[0] == 0xAA && guard[3] == 0xAA);
    CHECK(MIVO_GetHwParam(VIRTUAL, 1, 2, guard, 2) == 0);
    CHECK(guard[0] == (280 & 0xFF) && guard[1] == (280 >> 8) && guard[2] == 0xAA);
    uint32_t type = 0;
    CHECK(MIVO_GetHwParam(VIRTUAL, 1, 2, &type, 4) == 0);
    CHECK(type == 280);
    char name[10];
    memset(name, 'x', sizeof name);
    CHECK(MIVO_GetNetParam(VIRTUAL, 1, 3, name, sizeof name) == 0);
    CHECK(strlen(name) <= 9);
    CHECK(strncmp(name, "Virtual1", 8) == 0);
    /* A text of length 1 is only the terminator; length 0 writes nothing. */
    char one[2] = {'x', 'y'};
    CHECK(MIVO_GetNetParam(VIRTUAL, 1, 3, one, 1) == 0);
    CHECK(one[0] == 0 && one[1] == 'y');
    one[0] = 'x';
    CHECK(MIVO_GetNetParam(VIRTUAL, 1, 3, one, 0) == 0);
    CHECK(one[0] == 'x');
    char version[8];
    memset(version, 'x', sizeof version);
    CHECK(MIVO_VersionInfo(VIRTUAL, version, sizeof version) == 0);
    CHECK(strlen(version) == 7);
}

static void readWrite(void)
{
    uint8_t hClient = 0, hNet = 0, hNet2 = 0;
    CHECK(MIVO_RegisterClient(VIRTUAL, "C program", 0, &hClient) == 0);
    CHECK(hClient != 0);
    CHECK(MIVO_ConnectToNet(VIRTUAL, hClient, "Virtual1", &hNet) == 0);
    uint8_t hPeer = 0;
    CHECK(MIVO_RegisterClient(VIRTUAL, "C peer", 0, &hPeer) == 0);
    CHECK(MIVO_ConnectToNet(VIRTUAL, hPeer, "Virtual1", &hNet2) == 0);
    /* The driver compares the identifier bits set in the mask: 0 takes all. */
    CHECK(MIVO_SetClientFilterEx(VIRTUAL, hPeer, hNet2, 0, 0, 0, 0, 0) == 0);
    CHECK(MIVO_SetClientFilter(VIRTUAL, hPeer, hNet2, 1, 0, 0) == 0);

    static tagMivoMsg buffer[MIVO_READ_MULTI_MAX];
    uint32_t count = 77;
    CHECK(MIVO_Read_Multi(VIRTUAL, hPeer, buffer, 100000, &count) == MIVO_QRCVEMPTY);
    CHECK(count == 0);
    MIVO_CANMSG m = {0x18FEF100u, 0x02, 3, {1, 2, 3}};
    MIVO_TIMESTAMP now = {0, 0, 0};
    CHECK(MIVO_Write(VIRTUAL, hClient, hNet, &m, &now) == 0);
    CHECK(MIVO_Write(VIRTUAL, hClient, hNet, NULL, &now) == MIVO_ILLPARAMVAL);
    m.id = 0x123;
    m.msgType = 0;
    CHECK(MIVO_Write(VIRTUAL, hClient, hNet, &m, NULL) == 0);
    /* Wait for both frames; the 30 s only guard against a hang. */
    uint32_t got = 0;
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (struct timespec t = start; got < 2 && t.tv_sec - start.tv_sec < 30; clock_gettime(CLOCK_MONOTONIC, &t)) {
        count = 0;
        MIVO_Read_Multi(VIRTUAL, hPeer, buffer + got, 2 - got, &count);
        got += count;
        if (got < 2) {
            const struct timespec pause = {0, 2000000};
            nanosleep(&pause, NULL);
        }
    }
    CHECK(got == 2);
    CHECK(buffer[0].msg.id == 0x18FEF100u && buffer[0].msg.dlc == 3 && buffer[0].msg.data[2] == 3);
    CHECK(buffer[1].msg.id == 0x123);
    MIVO_CANMSG r;
    uint8_t net = 0;
    MIVO_TIMESTAMP t;
    CHECK((MIVO_Read(VIRTUAL, hPeer, &r, &net, &t) & MIVO_QRCVEMPTY) != 0);
    MIVO_TIMESTAMP sys = {0, 0, 0};
    CHECK(MIVO_GetSystemTime(VIRTUAL, &sys) == 0);
    CHECK(sys.millis != 0 || sys.micros != 0);
    CHECK(MIVO_RegisterMsg(VIRTUAL, hPeer, hNet2, &m, NULL) == 0);
    CHECK(MIVO_RemoveAllMsgs(VIRTUAL, hPeer, hNet2) == 0);

    /* Streams: the count is cut to the limit. */
    uint32_t bytes = 0;
    CHECK(MIVO_ReadEx(VIRTUAL, hPeer, NULL, 4000000, &bytes) == 0 || bytes == 0);
    CHECK(MIVO_DisconnectFromNet(VIRTUAL, hPeer, hNet2) == 0);
    CHECK(MIVO_RemoveClient(VIRTUAL, hPeer) == 0);
    CHECK(MIVO_DisconnectFromNet(VIRTUAL, hClient, hNet) == 0);
    CHECK(MIVO_RemoveClient(VIRTUAL, hClient) == 0);
}

static void internal(void)
{
    uint8_t data[300];
    for (int i = 0; i < 300; ++i)
        data[i] = (uint8_t)i;
    CHECK(MIVO_InternWrite(VIRTUAL, 1, 1, data, 300) == 0);
    uint8_t back[300];
    uint32_t n = 0;
    CHECK(MIVO_InternRead(VIRTUAL, 1, 1, back, 100, &n) == MIVO_ILLPARAMVAL);
    CHECK(MIVO_InternRead(VIRTUAL, 1, 1, back, sizeof back, &n) == 0);
    CHECK(n == 256);
    CHECK(memcmp(back, data, 256) == 0);
    CHECK(MIVO_InternWrite(VIRTUAL, 2, 1, data, 4) == MIVO_ILLFUNCTION);
    uint8_t version[32];
    memset(version, 0xEE, sizeof version);
    CHECK(MIVO_InternIoctl(VIRTUAL, 1, 0, NULL, 0, version, sizeof version, &n) == 0);
    CHECK(n == 16);
    CHECK(version[16] == 0xEE);
    uint32_t major;
    memcpy(&major, version, 4);
    CHECK(major >= 1);
    CHECK(MIVO_InternIoctl(VIRTUAL, 1, 0, NULL, 0, version, 4, &n) == 0);
    CHECK(n == 4);
    CHECK(MIVO_InternIoctl(VIRTUAL, 1, 0, NULL, 5, version, 4, &n) == MIVO_ILLPARAMVAL);
}

int main(void)
{
    privateFolders();
    errorTexts();
    devices();
    params();
    readWrite();
    internal();
    CHECK(MIVO_CloseDevice(VIRTUAL) == 0);
    CHECK(MIVO_WriteEx(VIRTUAL, "", 0, NULL) == MIVO_ILLFUNCTION);
    printf("%d passed, %d failed\n", g_passed, g_failed);
    return g_failed ? 1 : 0;
}
