// Reading a file the user chose, as text.

import { decodeText } from '../core/import/text.js';

/** Reads a chosen file as text and hands it to `cb`; resolves when done. */
export async function readFile(file, cb) {
  const text = decodeText(await file.arrayBuffer());
  cb(text);
  return text;
}
