#pragma once

// Header only.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace kv::test {

// Sets an environment variable for the guard's lifetime.
class EnvironmentGuard
{
  public:
    EnvironmentGuard(const char* name, const QString& value) : name_(name), old_(qgetenv(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvironmentGuard()
    {
        if (old_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, old_);
    }

  private:
    const char* name_;
    QByteArray old_;
};

} // namespace kv::test
