#pragma once

#include "driver.h"

#include <QProcess>
#include <QProcessEnvironment>

// The game on an X server under openbox, which frames, stacks and focuses its windows: the Qt
// program, or the Windows program under Wine without Wine's own desktop.
class XDriver : public Driver {
  public:
    XDriver(QString program, QStringList programArguments);
    ~XDriver() override;

    bool StartGame(const Start &start) override;
    void StopGame() override;
    std::optional<int> ExitCode() override;
    void Click(Win window, QPoint client) override;
    void Keys(const QStringList &keys) override;
    Win Focused() override;
    void Close(Win window) override;
    void CloseBox(Win window) override;
    void StartAnotherProgram() override;
    void SwitchTo(Win window) override;
    void Resize(Win window, QSize client) override;
    void Drag(Win window, QPoint by) override;
    std::optional<QRect> Outer(Win window) override;
    std::optional<QRect> Client(Win window) override;
    QImage Screenshot() override;
    QSize Screen() override;
    QRect WorkArea() override;
    QList<Win> Stacking() override;
    QList<Win> TaskBarEntries() override;
    bool NamesItsDesktopEntry() override;
    QStringList Titles(Win window) override;
    void Minimise(Win window) override;
    void Restore(Win window) override;

  protected:
    // The environment the game starts in at that scale.
    virtual void SetScale(QProcessEnvironment &environment, int scale) = 0;
    // A screen reader to listen to the game, started with the game's environment before it, or
    // once its window is shown; false if none listens.
    virtual bool ListenBefore(QProcessEnvironment &) { return true; }
    virtual bool ListenAfter() { return true; }
    // The X window of the program's window with that caption, if one is shown.
    virtual QString Find(const QString &caption) = 0;
    // The X window of one of the game's windows; empty while it is not shown.
    QString Id(Win window);
    // The game's shown windows among the children of the window xwininfo's arguments name, bottom
    // first.
    QList<Win> ShownChildren(const QStringList &parent);
    double Scale() const { return scale_ / 100.0; }
    // The environment the game was last started in.
    const QProcessEnvironment &Environment() const { return environment_; }
    // What the game wrote on its standard error if it ended as it started; empty otherwise.
    const QString &SaidAtItsEnd() const { return saidAtItsEnd_; }

  private:
    QString program_;
    QStringList programArguments_;
    QProcess game_;
    QProcess another_;
    QString ids_[4];
    int scale_ = 100;
    QProcessEnvironment environment_;
    QString saidAtItsEnd_;
};
