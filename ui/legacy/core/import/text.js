// Text files and CSV as users send them: UTF-8 or UTF-16 (with its byte-order mark), separated by
// semicolons or commas.

/** Bytes -> text: FF FE is UTF-16 little endian, FE FF big endian, anything else UTF-8; a leading BOM is dropped. */
export function decodeText(bytes) {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  let enc = 'utf-8';
  if (b[0] === 0xff && b[1] === 0xfe) enc = 'utf-16le';
  else if (b[0] === 0xfe && b[1] === 0xff) enc = 'utf-16be';
  const text = new TextDecoder(enc).decode(b);
  return text.charCodeAt(0) === 0xfeff ? text.slice(1) : text;
}

/**
 * One CSV line -> its trimmed cells, split at `sep`. A double quote switches quoting on or off and
 * is dropped, except that a doubled quote inside a quoted cell stands for one quote character.
 */
export function csvCells(line, sep) {
  const cells = [];
  let cur = '';
  let q = false;
  for (let i = 0; i < line.length; i++) {
    const ch = line[i];
    if (ch === '"') {
      if (q && line[i + 1] === '"') {
        cur += '"';
        i++;
      } else q = !q;
    } else if (ch === sep && !q) {
      cells.push(cur.trim());
      cur = '';
    } else cur += ch;
  }
  cells.push(cur.trim());
  return cells;
}

/**
 * CSV text -> rows of trimmed cells (`csvCells`). The separator is ";" when the text holds a
 * semicolon and its first line no comma, else ",". Quoted cells do not span lines; blank lines are
 * dropped.
 */
export function parseCSV(text) {
  let t = String(text);
  if (t.charCodeAt(0) === 0xfeff) t = t.slice(1);
  const lines = t.split(/\r?\n/).filter((l) => l.trim() !== '');
  const first = lines[0] || '';
  const sep = t.includes(';') && !first.includes(',') ? ';' : ',';
  return lines.map((line) => csvCells(line, sep));
}
