// Escaping for text put into markup. Every text that comes from a record, a file, a database or
// the user passes through `esc` before it becomes part of an HTML string (content or attribute).

const MAP = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

/** Text -> markup-safe text; null and undefined become the empty text. */
export function esc(s) {
  return s == null ? '' : String(s).replace(/[&<>"']/g, (c) => MAP[c]);
}
