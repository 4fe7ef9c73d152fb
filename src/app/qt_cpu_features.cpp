#include "app/qt_cpu_features.h"

#include <QByteArray>
#include <QList>
#include <cstdlib>
#include <unistd.h>

namespace kv {

namespace {

constexpr const char* QtFeatureVariable = "QT_NO_CPU_FEATURE";
constexpr const char* RestartGuard = "KESTROVUE_QT_FEATURES_RESTARTED";
constexpr const char* MaskedFeature = "avx512f";

#if defined(__x86_64__) || defined(__i386__)
struct Feature
{
    const char* name; // as Qt and /proc/cpuinfo spell it
    bool present;
};

// Evaluated at each call: __builtin_cpu_supports needs a literal, and a name both GCC and
// clang 14 know (clang 14 knows no "f16c").
QList<Feature> processorFeatures()
{
    __builtin_cpu_init();
    return {{"sse4.2", bool(__builtin_cpu_supports("sse4.2"))},
            {"avx", bool(__builtin_cpu_supports("avx"))},
            {"avx2", bool(__builtin_cpu_supports("avx2"))},
            {"bmi2", bool(__builtin_cpu_supports("bmi2"))},
            {"avx512f", bool(__builtin_cpu_supports("avx512f"))},
            {"avx512bw", bool(__builtin_cpu_supports("avx512bw"))},
            {"avx512vl", bool(__builtin_cpu_supports("avx512vl"))},
            {"avx512dq", bool(__builtin_cpu_supports("avx512dq"))},
            {"avx512cd", bool(__builtin_cpu_supports("avx512cd"))},
            {"avx512vbmi", bool(__builtin_cpu_supports("avx512vbmi"))}};
}
#endif

} // namespace

void RestartWithQtAvx512Off(char** argv)
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx512f") || std::getenv(QtFeatureVariable) ||
        std::getenv(RestartGuard))
        return;
    // The program's own path, not /proc/self/exe: the process keeps its name (ps, top, pkill).
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0 || length == ssize_t(sizeof path - 1))
        return;
    path[length] = '\0';
    setenv(QtFeatureVariable, MaskedFeature, 1);
    setenv(RestartGuard, "1", 1);
    execv(path, argv);
    // No restart (no /proc, say): on as started, with the routines Qt chose.
    unsetenv(QtFeatureVariable);
    unsetenv(RestartGuard);
#else
    (void)argv;
#endif
}

namespace {

// The features present, less those named in `masked` (blank- or comma-separated).
std::string presentFeatures(const QByteArray& masked)
{
    std::string names;
#if defined(__x86_64__) || defined(__i386__)
    const QList<QByteArray> off = QByteArray(masked).replace(',', ' ').simplified().split(' ');
    for (const Feature& f : processorFeatures()) {
        if (f.present && !off.contains(QByteArray(f.name)))
            names += std::string(names.empty() ? "" : " ") + f.name;
    }
#else
    (void)masked;
#endif
    return names.empty() ? std::string("none of them") : names;
}

} // namespace

std::string ProcessorSimdFeatures()
{
    return presentFeatures(QByteArray());
}

std::string QtCpuFeaturesLine()
{
    const QByteArray masked = qgetenv(QtFeatureVariable);
    return ProcessorSimdFeatures() + "; Qt uses: " + presentFeatures(masked) + " (" +
           QtFeatureVariable + "=" + masked.toStdString() + ")";
}

} // namespace kv
