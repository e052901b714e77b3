// The desktop's message boxes as one modal dialog: one message at a time,
// in order; closing it moves the focus to the message's field with its
// text selected, since after close() Chromium shows no caret otherwise.
export class MessageDialog {
  // `fields`: the elements a message's field names.
  constructor(dialog, title, fields) {
    this.dialog = dialog;
    this.fields = fields;
    this.text = dialog.querySelector('#messageText');
    this.stop = dialog.querySelector('#messageStop');
    this.ok = dialog.querySelector('#messageOk');
    dialog.querySelector('#messageTitle').textContent = title;
    this.ok.addEventListener('click', () => dialog.close());
  }

  // Resolves when it is closed, by OK, Enter, Space or Escape.
  show(text, { stop = false } = {}) {
    const returnTo = document.activeElement;
    this.text.textContent = text;
    this.stop.hidden = !stop;
    return new Promise((resolve) => {
      this.dialog.addEventListener('close', () => resolve(returnTo), { once: true });
      this.dialog.showModal();
      this.ok.focus();
    });
  }

  // Each message, then the focus in its field (or `fallback` where it
  // names none).
  async showMessages(messages, fallback) {
    for (const message of messages) {
      const returnTo = await this.show(message.text);
      focusAndSelect(this.fields.get(message.field) || fallback || returnTo);
    }
  }

  async showError(text) {
    const returnTo = await this.show(text, { stop: true });
    if (returnTo && returnTo.isConnected) returnTo.focus();
  }
}

export function focusAndSelect(field) {
  if (!field) return;
  field.focus();
  if (typeof field.select === 'function') field.select();
}
