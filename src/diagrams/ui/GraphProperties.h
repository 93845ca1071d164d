#pragma once
// "Graph Properties": edits the diagrams chart's background, axes, grid lines and the four
// texts with their layout and fonts; prints, copies or writes the chart's picture as a bitmap
// into the data folder. Its logic is the window-free GraphPropertiesForm.
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <array>
#include <string>
#include <vector>

#include "diagrams/GraphPropertiesForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace fundara::ui {

class ChartView;

// Combo1: a box that shows a colour and opens the colour selector instead of a list.
class ColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);
    void SetColor(const QColor& color);
    QColor Color() const { return color_; }
    void showPopup() override;

signals:
    void DropDown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

// picColorSelector: the 48 swatches txtColor(0) to txtColor(47), a pop-up that closes on a
// swatch, a click outside, Esc or deactivation.
class ColorSelector : public QFrame {
    Q_OBJECT
public:
    explicit ColorSelector(QWidget* parent);

signals:
    void Chosen(int swatch);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class GraphProperties : public QDialog {
    Q_OBJECT
public:
    // Opens on the chart; OK and Apply write it (and redraw `view`), Cancel and the close box
    // leave it. Bitmaps go into dataFolder.
    static void Display(ChartState& chart, ChartView& view, const std::string& dataFolder,
                        QWidget* parent = nullptr);

    GraphProperties(ChartState& chart, ChartView& view, std::string dataFolder,
                    QWidget* parent = nullptr);
    ~GraphProperties() override;

    const GraphPropertiesForm::State& state() const { return state_; }
    // The picture commands.
    void Copy();
    void Print();
    void Write();

private:
    void Build();
    void Connect();
    // Shows the state: every control, the orientation picture and the sample.
    void Show();
    void ShowSample();
    void ShowSwatches();
    void ApplyNow();
    void Ok();

    ChartState& chart_;
    ChartView& view_;
    std::string dataFolder_;
    GraphPropertiesForm::State state_;
    QFont sampleFont_;

    QTabWidget* SSTab1;
    ColorBox* Combo1;
    ColorSelector* picColorSelector;
    QGroupBox* Frame1;
    QLineEdit* FileName;
    QPushButton* WiteCmd;
    QPushButton* PrintCmd;
    QPushButton* CopyCmd;
    std::array<QCheckBox*, 2> Grid{};
    std::array<QCheckBox*, 2> GridLine{};
    QComboBox* cboName;
    QComboBox* cboFont;
    QComboBox* cboFontStyle;
    QComboBox* cboFontSize;
    QGroupBox* fraSample;
    QLabel* lblSample;
    QComboBox* cboPropName;
    QLineEdit* txtText;
    QComboBox* cboOrientation;
    QLabel* picTextDisplay;
    QComboBox* cboHrzAlign;
    QComboBox* cboVrtAlign;
    QPushButton* OkCmd;
    QPushButton* CancelCmd;
    QPushButton* ApplyCmd;
};

}  // namespace fundara::ui
