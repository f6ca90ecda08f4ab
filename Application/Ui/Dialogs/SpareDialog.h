#pragma once
// A spare dialog with nothing in it but its OK button. Nothing in the
// program opens it.

#include <QDialog>

class CSpareDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CSpareDialog(QWidget* parent = nullptr);
};
