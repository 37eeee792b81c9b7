// Live grouping of price inputs: every input marked data-rpf shows its thousands with dots while
// it is typed (150000 -> 150.000), keeps at most two decimals after a comma, and keeps the caret
// after the same digits it followed. The stored value is read with rpNum.

/**
 * The grouped form of a price text and where the caret goes.
 * `caret` is the caret offset in `text`; the result's caret is an offset in the result's text.
 */
export function groupPrice(text, caret = text.length) {
  let before = 0;
  for (let i = 0; i < caret && i < text.length; i++) if (/[0-9,]/.test(text[i])) before++;
  const kept = text.replace(/[^0-9,]/g, '');
  const comma = kept.indexOf(',');
  let int = comma < 0 ? kept : kept.slice(0, comma);
  int = int.replace(/^0+(?=\d)/, '');
  int = int.replace(/\B(?=(\d{3})+(?!\d))/g, '.');
  let out = int;
  if (comma >= 0) out += ',' + kept.slice(comma + 1).replace(/,/g, '').slice(0, 2);
  let pos = 0;
  let seen = 0;
  while (pos < out.length && seen < before) {
    if (out[pos] !== '.') seen++;
    pos++;
  }
  return { text: out, caret: pos };
}

/** Input handler for the whole document (attached once). */
export function rpLive(e) {
  const el = e.target;
  if (!el || !el.matches || !el.matches('input[data-rpf]')) return;
  const { text, caret } = groupPrice(el.value, el.selectionStart ?? el.value.length);
  if (text === el.value) return;
  el.value = text;
  try {
    el.setSelectionRange(caret, caret);
  } catch {
    /* inputs without a caret (number types) keep theirs */
  }
}
