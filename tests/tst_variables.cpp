// The variables window: its grid, the set and read operations by name, its placement.
#include "fixture.h"

#include "app/tform1.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

// Checks the variables window as a two-column grid whose rows pair a variable's name with its
// state. Qt Test runs init and cleanup around each test function and each data row, so the fixture
// is started and stopped for each case. The tests write through setVariable, then compare what
// variable returns with the text in the grid, or count the model's change signals. Several of them
// rely on the starting states that startRows pins down.
class TestVariables : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    void init() { fixture.start(); }
    void cleanup() { fixture.stop(); }

    void window();
    void startRows();
    void setAndRead_data();
    void setAndRead();
    void unchangedValueRepaintsNothing();
    void activationPlacesItUnderTheMainWindow();
    void closeHidesAndKeepsWrites();
};

void TestVariables::window()
{
    QCOMPARE(Finfo->windowTitle(), QStringLiteral("Variables système"));
    QCOMPARE(Finfo->size(), QSize(177, 190));
    QVERIFY(Finfo->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(Finfo->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(Finfo->palette().color(QPalette::Window).rgb(), Colors::navy);
    QTableWidget *grid = Finfo->findChild<QTableWidget *>(QStringLiteral("sg1"));
    QCOMPARE(grid, Finfo->grid());
    QCOMPARE(grid->geometry(), QRect(0, 0, 177, 190));
    QCOMPARE(grid->columnCount(), 2);
    QCOMPARE(grid->rowCount(), 11);
    QCOMPARE(grid->columnWidth(0), 120);
    QCOMPARE(grid->columnWidth(1), 50);
    for (int row = 0; row < 11; ++row)
        QCOMPARE(grid->rowHeight(row), 16);
    // The cells take 120 + 50 = 170 of 177 pixels across and 11 x 16 = 176 of 190 down, so they
    // fit without scroll bars.
    QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid->item(0, 0)->background().color().rgb(), Colors::black);
    QCOMPARE(grid->font().pixelSize(), 11);
    // QFontInfo tells which font was really matched, so this fails where the family is not
    // installed, even if it was requested.
    QCOMPARE(QFontInfo(grid->font()).family(), QStringLiteral("Liberation Sans"));
    Fixture::saveShot(Finfo, QStringLiteral("variables"));
}

void TestVariables::startRows()
{
    const QStringList names = {"Variables", "bp",  "boucle", "Fermer", "Ouvrir", "Avertir",
                               "copt",      "cpf", "cpo",    "digic",  "telec"};
    for (int row = 0; row < names.size(); ++row) {
        QCOMPARE(Finfo->grid()->item(row, 0)->text(), names[row]);
        // Row 0 holds the headings; row 7, cpf, is the one variable that starts at 1.
        const QString state = row == 0 ? "Etat" : row == 7 ? "1" : "0";
        QCOMPARE(Finfo->grid()->item(row, 1)->text(), state);
    }
}

void TestVariables::setAndRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < variableNames.size(); ++i) {
        const QString name = QString::fromLatin1(variableNames[i].data(), variableNames[i].size());
        // Variables start below the heading row, so index 0 belongs to grid row 1; setAndRead
        // subtracts the 1 again.
        QTest::newRow(qPrintable(name)) << name << int(i) + 1;
    }
}

void TestVariables::setAndRead()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    const VariableName key = VariableName::at(std::size_t(row - 1));
    QCOMPARE(QString::fromLatin1(key.name().data(), key.name().size()), name);
    // Going 1, 0, 1 makes the state change in both directions whether the variable starts at 0 or
    // at 1.
    for (const QString &state : {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")}) {
        Finfo->setVariable(key, state);
        QCOMPARE(Finfo->variable(key), state);
        QCOMPARE(Finfo->grid()->item(row, 1)->text(), state);
        QCOMPARE(Finfo->grid()->item(row, 0)->text(), name);
    }
}

void TestVariables::unchangedValueRepaintsNothing()
{
    QSignalSpy changes(Finfo->grid()->model(), &QAbstractItemModel::dataChanged);
    // Both writes repeat the starting states, cpf 1 and copt 0, so neither may signal a change.
    Finfo->setVariable("cpf", QStringLiteral("1"));
    Finfo->setVariable("copt", QStringLiteral("0"));
    QCOMPARE(changes.count(), 0);
    Finfo->setVariable("copt", QStringLiteral("1"));
    QCOMPARE(changes.count(), 1);
}

void TestVariables::activationPlacesItUnderTheMainWindow()
{
    Form1->move(30, 20);
    Finfo->move(500, 400);
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers before it returns, so the position can be checked at once, without
    // waiting for the desktop to activate the window.
    QApplication::sendEvent(Finfo, &activate);
    // The x is Form1's 30, and the y is Form1's 20 plus 560.
    QCOMPARE(Finfo->pos(), QPoint(30, 580));
}

void TestVariables::closeHidesAndKeepsWrites()
{
    QVERIFY(Finfo->close());
    QVERIFY(!Finfo->isVisible());
    QVERIFY(Form1->isVisible());
    // telec starts at 0, so reading 1 in row 10 later shows that a write made while hidden was
    // kept.
    Finfo->setVariable("telec", QStringLiteral("1"));
    Finfo->show();
    QCOMPARE(Finfo->grid()->item(10, 1)->text(), QStringLiteral("1"));
}

QTEST_MAIN(TestVariables)
#include "tst_variables.moc"
