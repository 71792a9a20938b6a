#pragma once

#include "real_program.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// A screen reader listening to the Qt program over AT-SPI, as Orca does: on the desktop's session
// bus, or on a bus of its own where the desktop has none, whose accessibility bus D-Bus starts
// when first asked.
class AtSpiListener {
  public:
    ~AtSpiListener() { Stop(); }

    // Listens before the game starts, so that the game finds a listener; the game's environment
    // is given the bus and its accessibility.
    bool Listen(QProcessEnvironment &game) {
        Stop();
        if (!game.contains("DBUS_SESSION_BUS_ADDRESS")) {
            bus_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
            const QByteArray address = FirstLine(bus_).trimmed();
            if (address.isEmpty())
                return false;
            game.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(address));
        }
        game.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        listener_.setProcessEnvironment(game);
        // Debian's Python, which has pyatspi.
        listener_.start("/usr/bin/python3", {AT_SPI_LISTENER});
        if (FirstLine(listener_).trimmed() == "listening")
            return true;
        qWarning("no screen reader listens: %s", listener_.readAllStandardError().constData());
        return false;
    }

    QStringList Told() {
        QStringList told;
        while (listener_.canReadLine())
            told << QString::fromUtf8(listener_.readLine()).trimmed();
        return told;
    }

    void Stop() { Kill({&listener_, &bus_}); }

  private:
    QProcess bus_;
    QProcess listener_;
};
