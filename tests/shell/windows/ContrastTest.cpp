#include "MainWindowRig.h"

#include "shell/Readability.h"

#include <QImage>
#include <QTest>

#include <array>

using namespace Qt::Literals::StringLiterals;
using Core::Rgb;

namespace {

/// WCAG luminance of a pixel, from a table of the 256 channel values.
double luminanceOf(QRgb pixel)
{
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table{};
        for (int i = 0; i < 256; ++i)
            table[static_cast<size_t>(i)] = Shell::relativeLuminance(QColor(0, i, 0)) / 0.7152;
        return table;
    }();
    return 0.2126 * linear[static_cast<size_t>(qRed(pixel))] + 0.7152 * linear[static_cast<size_t>(qGreen(pixel))] +
           0.0722 * linear[static_cast<size_t>(qBlue(pixel))];
}

/// Every text of the main window that the look colours, with the mean luminance of what is drawn
/// behind it (the window rendered with the texts hidden).
QStringList unreadableTexts(Shell::MainWindow& window)
{
    QList<QLabel*> labels{window.answerLine(), window.userNameLabel(), window.moodIndicator(), window.versionLabel()};
    for (int i = 0; i < Shell::HistoryPanel::kRows; ++i)
        labels << window.historyLine(i);
    QWidget* client = window.clientArea();
    QList<bool> visible;
    for (QLabel* label : labels) {
        visible << label->isVisibleTo(client);
        label->hide();
    }
    const QImage behind = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (qsizetype i = 0; i < labels.size(); ++i)
        labels[i]->setVisible(visible[i]);

    QStringList failures;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (!visible[i])
            continue;
        const QRect area = QRect(labels[i]->mapTo(client, QPoint(0, 0)), labels[i]->size()).intersected(client->rect());
        double sum = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                sum += luminanceOf(behind.pixel(x, y));
        const double background = sum / (area.width() * area.height());
        const Rgb shown = Shell::shownLabelColor(labels[i]);
        const double ratio = Shell::contrastRatio(Shell::relativeLuminance(QColor(shown.red, shown.green, shown.blue)),
                                                  background);
        if (ratio < Shell::kMinimumContrast)
            failures << u"%1 %2 at %3:1"_s.arg(labels[i]->objectName(), u"%1,%2,%3"_s.arg(shown.red).arg(shown.green).arg(shown.blue))
                            .arg(ratio, 0, 'f', 2);
    }
    return failures;
}

/// Plain skins at the ends of the scale and in the middle, where neither light nor dark text is easy.
void addPlainSkins(const AppFolder& app)
{
    const std::pair<const char*, QColor> plain[] = {
        {"bila.jpg", QColor(255, 255, 255)}, {"cerna.jpg", QColor(0, 0, 0)}, {"seda.jpg", QColor(118, 118, 118)}};
    for (const auto& [name, colour] : plain) {
        QImage image(794, 241, QImage::Format_RGB32);
        image.fill(colour);
        image.save(app.file(u"skins/"_s + QString::fromLatin1(name)));
    }
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGrey{192, 192, 192};

/// The answers' red on the white panel: pure red reads at 4:1 there, so a darker shade of it.
bool readableRedOnWhite(Rgb shown)
{
    return shown.green == 0 && shown.blue == 0 && shown.red >= 128 && shown.red < 255 &&
           Shell::contrastRatio(QColor(shown.red, 0, 0), Qt::white) >= Shell::kMinimumContrast;
}

} // namespace

class ContrastTest : public QObject
{
    Q_OBJECT

private slots:
    // Every look the settings and the menus can reach, from every stored start: no text below 4.5:1.
    void noReachableLookIsUnreadable()
    {
        const QStringList screens{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"pisek.jpg"_s, u"louka.jpg"_s, u"hory.jpg"_s,
                                  u"bila.jpg"_s, u"cerna.jpg"_s, u"seda.jpg"_s};
        const QStringList skins = screens.mid(4);
        using Step = std::function<void(Shell::Appearance&)>;
        QList<std::pair<QString, Step>> steps{
            {u"Průhledné"_s, [](Shell::Appearance& a) { a.toggleTransparency(); }},
            {u"Písmo tmavé/světlé"_s, [](Shell::Appearance& a) { a.toggleFontColor(); }},
            {u"Animace"_s, [](Shell::Appearance& a) { a.toggleAnimations(); }}};
        for (int kind = 1; kind <= 4; ++kind)
            steps.append({u"pozadí %1"_s.arg(kind), [kind](Shell::Appearance& a) { a.chooseBackground(kind); }});
        for (const QString& skin : skins)
            steps.append({skin, [skin](Shell::Appearance& a) { a.chooseSkin(skin); }});

        QStringList failures;
        for (const QString& screen : screens) {
            for (const QString& transparency : {u"0"_s, u"1"_s}) {
                for (const QString& font : {u"Dark"_s, u"Light"_s}) {
                    MainWindowRig r;
                    addPlainSkins(r.app);
                    r.window->showUserName(u"Maximiliánek"_s);
                    const QString start = screen + u'/' + transparency + u'/' + font;
                    QVERIFY2(r.look->applyStored(screen, transparency, font, false), qPrintable(start));
                    for (const QString& failure : unreadableTexts(*r.window))
                        failures << start + u": "_s + failure;
                    // Then a walk through every menu step, each twice, so the toggles come back too.
                    QString path = start;
                    for (const auto& [stepName, step] : steps) {
                        for (int twice = 0; twice < 2; ++twice) {
                            step(*r.look);
                            path += u" + "_s + stepName;
                            for (const QString& failure : unreadableTexts(*r.window))
                                failures << path + u": "_s + failure;
                        }
                    }
                }
            }
        }
        failures.removeDuplicates();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    void readableSetsAreShownAsTheyAre()
    {
        MainWindowRig r;
        QVERIFY(r.look->applyStored(u"1"_s, u"0"_s, u"Dark"_s, false));
        QCOMPARE(Shell::labelColor(r.window->answerLine()), kRed);
        QVERIFY(readableRedOnWhite(Shell::shownLabelColor(r.window->answerLine())));
        QCOMPARE(Shell::shownLabelColor(r.window->historyLine(1)), kBlue);
        QCOMPARE(Shell::shownLabelColor(r.window->moodIndicator()), kBlue);

        MainWindowRig night;
        QVERIFY(night.look->applyStored(u"4"_s, u"1"_s, u"Dark"_s, false));
        QCOMPARE(Shell::shownLabelColor(night.window->answerLine()), kWhite);
        QCOMPARE(Shell::shownLabelColor(night.window->historyLine(1)), (Rgb{255, 255, 0}));
    }

    void unreadableSetsSwitchToTheReadableScheme()
    {
        // "Noc" stored with an opaque panel: white answers would stand on the white panel.
        MainWindowRig night;
        QVERIFY(night.look->applyStored(u"4"_s, u"0"_s, u"Dark"_s, false));
        QCOMPARE(Shell::labelColor(night.window->answerLine()), kWhite);
        QVERIFY(readableRedOnWhite(Shell::shownLabelColor(night.window->answerLine())));
        QCOMPARE(Shell::shownLabelColor(night.window->historyLine(1)), kBlue);
        // ...and the panel made transparent shows the night colours once more.
        night.look->toggleTransparency();
        QVERIFY(night.look->transparent());
        QCOMPARE(Shell::shownLabelColor(night.window->historyLine(1)), kWhite);

        // "Noc" chosen with the panel opaque: the blue status labels would sit on the navy sky.
        MainWindowRig navy;
        navy.look->setTransparency(false);
        QVERIFY(navy.look->chooseBackground(4));
        QCOMPARE(Shell::labelColor(navy.window->moodIndicator()), kBlue);
        QCOMPARE(Shell::shownLabelColor(navy.window->moodIndicator()), kGrey);

        // Light text on a skin with the white panel shown turns dark.
        MainWindowRig panel;
        QVERIFY(panel.look->applyStored(u"hory.jpg"_s, u"0"_s, u"Light"_s, false));
        QVERIFY(readableRedOnWhite(Shell::shownLabelColor(panel.window->answerLine())));
        QCOMPARE(Shell::shownLabelColor(panel.window->historyLine(3)), kBlue);

        // Grey status labels on a bright skin.
        MainWindowRig sand;
        QVERIFY(sand.look->applyStored(u"pisek.jpg"_s, u"1"_s, u"Light"_s, false));
        QCOMPARE(Shell::labelColor(sand.window->versionLabel()), kGrey);
        QVERIFY(Shell::shownLabelColor(sand.window->versionLabel()) != kGrey);
    }
};

QTEST_MAIN(ContrastTest)
#include "ContrastTest.moc"
