#pragma once

#include "designed.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <initializer_list>
#include <optional>

// What the tests of the real program share, whatever window system shows it.

// What an input should change is waited for up to this long.
constexpr int Patience = 5000;

// Each program that still runs is killed, and waited for.
inline void Kill(std::initializer_list<QProcess *> programs) {
    for (QProcess *program : programs) {
        if (program->state() != QProcess::NotRunning) {
            program->kill();
            program->waitForFinished();
        }
    }
}

// A program's status once it has ended by itself, and nothing while it runs or if it crashed.
inline std::optional<int> ExitCodeOf(const QProcess &program) {
    if (program.state() != QProcess::NotRunning || program.exitStatus() != QProcess::NormalExit)
        return {};
    return program.exitCode();
}

inline QString Run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The first line a program writes, waited for; empty if none comes.
inline QByteArray FirstLine(QProcess &program) {
    QElapsedTimer waited;
    waited.start();
    while (!program.canReadLine() && program.state() != QProcess::NotRunning &&
           waited.elapsed() < Patience)
        program.waitForReadyRead(100);
    return program.readLine();
}
