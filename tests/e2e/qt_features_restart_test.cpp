// The real program on a processor with AVX-512 starts itself once more with Qt's AVX-512 drawing
// routines off (QT_NO_CPU_FEATURE=avx512f), in the same process: the same process id, name and
// arguments, its program folder where it was copied (it finds the instrument linked there), and
// the exit code of a normal quit. A variable the user set is left as it is, and no restart made.
#include "e2e/real_program_fixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

namespace kv::test {
namespace {

struct UserSetting
{
    const char* name;
    const char* value; // null: not set
};

void PrintTo(const UserSetting& u, std::ostream* os)
{
    *os << u.name;
}

class QtFeaturesRestart : public RealProgram<::testing::TestWithParam<UserSetting>>
{
  protected:
    // The environment the running program was started with, as /proc shows it.
    QList<QByteArray> programEnvironment() const
    {
        QFile environ(QStringLiteral("/proc/%1/environ").arg(program_->processId()));
        if (!environ.open(QIODevice::ReadOnly))
            return {};
        return environ.readAll().split('\0');
    }
};

TEST_P(QtFeaturesRestart, OnceInTheSameProcessWithItsFolderAndExitCode)
{
    const UserSetting& user = GetParam();
    if (qEnvironmentVariableIsSet("QT_NO_CPU_FEATURE"))
        GTEST_SKIP() << "QT_NO_CPU_FEATURE is set for the tests themselves";
    ASSERT_TRUE(sim_.start(folder()));
    QProcessEnvironment extra;
    if (user.value)
        extra.insert(QStringLiteral("QT_NO_CPU_FEATURE"), QString::fromLatin1(user.value));
    ASSERT_NO_FATAL_FAILURE(startProgram(extra));
    const qint64 pid = program_->processId();

    // The instrument linked in the program folder answers: the first-run calibration question.
    const QString probe = x_.waitForWindow(ProbeTitle, ShowDeadlineMs);
    ASSERT_FALSE(probe.isEmpty()) << "no calibration question, so no instrument; shown: "
                                  << x_.titles().toStdString();
    EXPECT_EQ(program_->processId(), pid);
    EXPECT_EQ(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)), programPath());
    QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
    ASSERT_TRUE(name.open(QIODevice::ReadOnly));
    EXPECT_EQ(name.readAll().trimmed(), "kestrovue"); // as ps and pkill know it
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    EXPECT_EQ(cmdline.readAll(), QFile::encodeName(programPath()) + '\0');

    __builtin_cpu_init();
    const bool restarts = !user.value && __builtin_cpu_supports("avx512f");
    const QList<QByteArray> env = programEnvironment();
    const QByteArray expected =
        user.value ? QByteArray("QT_NO_CPU_FEATURE=") + user.value
                   : (restarts ? QByteArrayLiteral("QT_NO_CPU_FEATURE=avx512f") : QByteArray());
    int settings = 0;
    for (const QByteArray& entry : env)
        settings += entry.startsWith("QT_NO_CPU_FEATURE=") ? 1 : 0;
    EXPECT_EQ(settings, expected.isEmpty() ? 0 : 1);
    if (!expected.isEmpty()) {
        EXPECT_TRUE(env.contains(expected)) << expected.toStdString();
    }
    EXPECT_EQ(env.contains("KESTROVUE_QT_FEATURES_RESTARTED=1"), restarts);

    ASSERT_TRUE(x_.keys(probe, {QStringLiteral("alt+n")}));
    const QString main = x_.waitForWindow(MainTitle, ShowDeadlineMs);
    ASSERT_FALSE(main.isEmpty()) << "shown: " << x_.titles().toStdString();
    ASSERT_NO_FATAL_FAILURE(quit(main, {QStringLiteral("ctrl+e")})); // exit code 0
}

INSTANTIATE_TEST_SUITE_P(User, QtFeaturesRestart,
                         ::testing::Values(UserSetting{"unset", nullptr},
                                           UserSetting{"set", "sse4.2"}),
                         [](const ::testing::TestParamInfo<UserSetting>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace kv::test
