#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow frame;
  frame.setWindowTitle(QStringLiteral("QUILLVIEW+"));
  frame.resize(1000, 700);
  frame.show();
  return QApplication::exec();
}
