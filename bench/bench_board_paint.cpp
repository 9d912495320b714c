// Drawing the whole board offscreen: the background and 52 cards at the board's size in logical
// pixels (1032 x 747), at device pixel ratio 1 and 2. A drag repaints this every frame, so it has
// to stay well under a frame's time.
#include "QtPictureProvider.h"
#include "SceneArt.h"
#include "TvxCard.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = SceneArt::BoardWidth, kHeight = SceneArt::BoardHeight;

// 52 cards as a deal lays them: eight fanned tableau piles.
void PaintCards(QPainter& painter, QtPictureProvider& pictures) {
    for (int i = 0; i < 52; ++i) {
        const int pile = i % 8, pos = i / 8;
        painter.drawPixmap(QPointF(40 + pile * 121, 140 + pos * 22),
                           pos == 6 || i > 47 ? pictures.GetCardFace(i + 1)
                                              : pictures.GetDeckBack(7));
    }
}

QImage Offscreen(qreal ratio) {
    QImage image(QSize(kWidth, kHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

// The board keeps its painted background; a frame puts it back and draws the cards over it.
void BM_BoardFrame(benchmark::State& state) {
    const qreal ratio = state.range(0);
    QtPictureProvider pictures;
    pictures.SetDevicePixelRatio(ratio);
    QImage background = Offscreen(ratio);
    {
        QPainter p(&background);
        pictures.PaintTiled(p, QRect(0, 0, kWidth, kHeight), pictures.GetTexture(1));
    }
    QImage frame = Offscreen(ratio);
    {
        QPainter warm(&frame);
        PaintCards(warm, pictures); // the first use renders the pictures; frames reuse them
    }
    for (auto _ : state) {
        QPainter p(&frame);
        p.drawImage(0, 0, background);
        PaintCards(p, pictures);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_BoardFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Painting the background itself again as well: the tiled texture or the colour fade.
void BM_BoardRepaint(benchmark::State& state) {
    const qreal ratio = state.range(0);
    const bool texture = state.range(1) != 0;
    QtPictureProvider pictures;
    pictures.SetDevicePixelRatio(ratio);
    QImage frame = Offscreen(ratio);
    {
        QPainter warm(&frame);
        PaintCards(warm, pictures);
    }
    const QPixmap tile = pictures.GetTexture(1);
    for (auto _ : state) {
        QPainter p(&frame);
        if (texture)
            pictures.PaintTiled(p, QRect(0, 0, kWidth, kHeight), tile);
        else
            pictures.PaintGradient(p, QRect(0, 0, kWidth, kHeight), pictures.GetColorValue(7), 0);
        PaintCards(p, pictures);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_BoardRepaint)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond);

// The one-off cost when a deal first shows the faces: all 52 rendered from the deck file.
void BM_FirstFaces(benchmark::State& state) {
    const qreal ratio = state.range(0);
    for (auto _ : state) {
        QtPictureProvider pictures;
        pictures.SetDevicePixelRatio(ratio);
        for (int card = 1; card <= 52; ++card) benchmark::DoNotOptimize(pictures.GetCardFace(card));
    }
}
BENCHMARK(BM_FirstFaces)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The one-off cost of a texture when it is first chosen: its tile generated.
void BM_FirstTexture(benchmark::State& state) {
    const qreal ratio = state.range(0);
    for (auto _ : state) {
        QtPictureProvider pictures;
        pictures.SetDevicePixelRatio(ratio);
        benchmark::DoNotOptimize(pictures.GetTexture(5));
    }
}
BENCHMARK(BM_FirstTexture)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The board as the program shows it: a surface that keeps its painted background, with 52 card
// controls on it, rendered offscreen through the widgets' own painting.
class BoardSurface : public QWidget {
public:
    explicit BoardSurface(QPixmap background) : background_(std::move(background)) {
        setFixedSize(kWidth, kHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, background_);
    }

private:
    QPixmap background_;
};

void BM_BoardWidgets(benchmark::State& state) {
    const qreal ratio = state.range(0);
    QtPictureProvider pictures;
    pictures.SetDevicePixelRatio(ratio);
    QPixmap background(QSize(kWidth, kHeight) * ratio);
    background.setDevicePixelRatio(ratio);
    {
        QPainter p(&background);
        pictures.PaintTiled(p, QRect(0, 0, kWidth, kHeight), pictures.GetTexture(1));
    }
    BoardSurface board(background);
    for (int i = 0; i < 52; ++i) {
        auto* card = new TvxCard(&board);
        const int pile = i % 8, pos = i / 8;
        card->move(40 + pile * 121, 140 + pos * 22);
        card->DeckPic(pictures.GetDeckBack(7));
        card->MainPic(pictures.GetCardFace(i + 1));
        card->SetFaceMode(pos == 6 || i > 47 ? 0 : 1);
    }
    QImage frame = Offscreen(ratio);
    for (auto _ : state) {
        QPainter painter(&frame);
        board.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_BoardWidgets)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
