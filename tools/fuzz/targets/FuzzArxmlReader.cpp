// libFuzzer entry for AUTOSAR files: any input is read into clusters or
// refused with an error, by cluster and with clusters ignored, never a crash;
// a refusal by the XML parser names a place in the input.
#include "arxmlimport/ArxmlDump.h"
#include "arxmlimport/arxml_impl.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    for (bool ignoreCluster : {true, false}) {
        canmatrix::TcanClusters clusters;
        canmatrix::TcanLogger log;
        arxml::TReadOptions options;
        options.insert(QStringLiteral("arxmlIgnoreClusterInfo"), ignoreCluster);
        try {
            const bool ok = arxml::ReadArxmlData(xml, QStringLiteral("fuzz.arxml"), options, clusters, {&log, nullptr, nullptr});
            if (ok != (clusters.Count() > 0))
                std::abort();
            (void)arxml::DumpClusters(clusters, !ignoreCluster);
        } catch (const arxml::EArxmlError &e) {
            if (e.Message().isEmpty())
                std::abort();
        }
    }
    return 0;
}
