#pragma once
// The "&OK" and "&Cancel" buttons of the editor's dialogs (btnOK the default), wired to accept
// and reject.

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "ui/UiText.h"

namespace snapzel {

inline QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok = buttons->addButton(ui::Translate("Dialogs", "BTN_OK", "&OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnOK");
  ok->setDefault(true);
  buttons->addButton(ui::Translate("Dialogs", "BTN_CANCEL", "&Cancel"), QDialogButtonBox::RejectRole)
      ->setObjectName("btnCancel");
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace snapzel
