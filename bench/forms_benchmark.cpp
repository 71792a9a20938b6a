#include "platform/application.h"
#include "widget_of.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/startup.h"

#include <QDeadlineTimer>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

// The game's forms on the platform of QT_QPA_PLATFORM (offscreen for the documented figures),
// each figure beside the same work done by bare Qt widgets. Every timed click ends with its
// repainted pixels flushed; "painted px" is the area that the click's paint events covered.
namespace {

// The paint events of a window and of the controls it has when the watch starts.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget *window) {
        window->installEventFilter(this);
        for (QWidget *control : window->findChildren<QWidget *>())
            control->installEventFilter(this);
    }

    int paints = 0;
    qint64 paintedPixels = 0;

  protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                paintedPixels += qint64(rect.width()) * rect.height();
        }
        return false;
    }
};

// A repaint paints everything due at once and is flushed before the event loop pass that
// delivered it returns. Every change here repaints something; one that does not is a fault.
void WaitForPaint(const PaintWatch &watch, int before) {
    const QDeadlineTimer deadline(5000);
    while (watch.paints == before) {
        if (deadline.hasExpired())
            qFatal("The window was not repainted within 5 s");
        QCoreApplication::processEvents();
    }
}

// Clicks and waits for the repaint; returns the area painted. A button repaints itself at once
// on press and on release, so the window's repaint for what the click changed comes after.
qint64 ClickAndWait(QWidget *button, const PaintWatch &watch) {
    const qint64 pixels = watch.paintedPixels;
    QTest::mouseClick(button, Qt::LeftButton);
    WaitForPaint(watch, watch.paints);
    return watch.paintedPixels - pixels;
}

void ReportPainted(benchmark::State &state, qint64 pixels) {
    state.counters["painted px"] =
        benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
}

void GameFirstFrame(benchmark::State &state) {
    for (auto _ : state) {
        CreateForms();
        PaintWatch watch(WidgetOf(*Form1));
        Application->ShowMainForm();
        WaitForPaint(watch, 0);
        state.PauseTiming();
        delete Form3;
        delete Form2;
        delete Form1;
        state.ResumeTiming();
    }
}

void WhiteAtGameWindowPlace(QWidget *window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->resize(558, 442);
    window->move(291, 244);
}

void EmptyWindowFirstFrame(benchmark::State &state) {
    for (auto _ : state) {
        auto *window = new QWidget;
        PaintWatch watch(window);
        WhiteAtGameWindowPlace(window);
        window->show();
        WaitForPaint(watch, 0);
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
}

// The game window shown as the program shows it, for one benchmark.
class Game {
  public:
    Game() {
        CreateForms();
        watch_.emplace(WidgetOf(*Form1));
        Application->ShowMainForm();
        WaitForPaint(*watch_, 0);
        QTest::qWait(50);
    }
    ~Game() {
        watch_.reset();
        delete Form3;
        delete Form2;
        delete Form1;
    }
    const PaintWatch &Watch() const { return *watch_; }

    // Keeps the figure clear of the top edge, so that a step up is a real step.
    void MakeRoomAbove() {
        if (Form1->OleContainer6.Top() > 0)
            return;
        const int before = Watch().paints;
        Form1->OleContainer6.SetTop(350);
        WaitForPaint(Watch(), before);
    }

  private:
    std::optional<PaintWatch> watch_;
};

// Bare Qt widgets of the game window's kind: a button, and six plain 25 × 25 children that its
// click moves.
class BareBoard {
  public:
    explicit BareBoard(std::function<void(QWidget **)> onClick) {
        WhiteAtGameWindowPlace(&window);
        button.setGeometry(400, 304, 145, 25);
        for (int i = 0; i < 6; ++i) {
            pieces[i] = new QWidget(&window);
            pieces[i]->setGeometry(i * 25, 0, 25, 25);
            pieces[i]->setAutoFillBackground(true);
            pieces[i]->setPalette(QColor(0, 0, 128));
        }
        QObject::connect(&button, &QPushButton::clicked, [this, onClick] { onClick(pieces); });
        watch.emplace(&window);
        window.show();
        WaitForPaint(*watch, 0);
        QTest::qWait(50);
    }

    QWidget window;
    QPushButton button{QStringLiteral("ЗАНОВО"), &window};
    QWidget *pieces[6];
    std::optional<PaintWatch> watch;
};

void GameStep(benchmark::State &state) {
    Game game;
    qint64 pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.MakeRoomAbove();
        state.ResumeTiming();
        pixels += ClickAndWait(WidgetOf(Form1->BitBtn1), game.Watch());
    }
    ReportPainted(state, pixels);
}

void BareStep(benchmark::State &state) {
    BareBoard board([](QWidget **pieces) { pieces[0]->move(pieces[0]->x(), pieces[0]->y() - 25); });
    QWidget *piece = board.pieces[0];
    qint64 pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (piece->y() <= 0) {
            const int before = board.watch->paints;
            piece->move(350, 350);
            WaitForPaint(*board.watch, before);
        }
        state.ResumeTiming();
        pixels += ClickAndWait(&board.button, *board.watch);
    }
    ReportPainted(state, pixels);
}

// A step up onto an item, which the step picks up.
void GamePickUp(benchmark::State &state) {
    Game game;
    PiecePicture &item = Form1->OleContainer1;
    qint64 pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.MakeRoomAbove();
        const int before = game.Watch().paints;
        item.MoveTo(Form1->OleContainer6.Left(), Form1->OleContainer6.Top() - 25);
        item.SetVisible(true);
        WaitForPaint(game.Watch(), before);
        state.ResumeTiming();
        pixels += ClickAndWait(WidgetOf(Form1->BitBtn1), game.Watch());
    }
    ReportPainted(state, pixels);
}

void BarePickUp(benchmark::State &state) {
    BareBoard board([](QWidget **pieces) {
        pieces[0]->move(pieces[0]->x(), pieces[0]->y() - 25);
        pieces[1]->hide();
    });
    QWidget *piece = board.pieces[0], *item = board.pieces[1];
    qint64 pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (piece->y() <= 0)
            piece->move(350, 350);
        const int before = board.watch->paints;
        item->move(piece->x(), piece->y() - 25);
        item->show();
        WaitForPaint(*board.watch, before);
        state.ResumeTiming();
        pixels += ClickAndWait(&board.button, *board.watch);
    }
    ReportPainted(state, pixels);
}

// «ЗАНОВО» deals a new round.
void GameLayOut(benchmark::State &state) {
    Game game;
    qint64 pixels = 0;
    for (auto _ : state)
        pixels += ClickAndWait(WidgetOf(Form1->Button1), game.Watch());
    ReportPainted(state, pixels);
}

void BareLayOut(benchmark::State &state) {
    unsigned round = 0;
    BareBoard board([&round](QWidget **pieces) {
        ++round;
        for (int i = 0; i < 6; ++i)
            pieces[i]->move((round * 7 + i * 3) % 14 * 25, (round * 5 + i * 11) % 14 * 25);
    });
    qint64 pixels = 0;
    for (auto _ : state)
        pixels += ClickAndWait(&board.button, *board.watch);
    ReportPainted(state, pixels);
}

} // namespace

BENCHMARK(GameFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(EmptyWindowFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(GameStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(GamePickUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BarePickUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameLayOut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareLayOut)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TApplication application(argv[0]);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
