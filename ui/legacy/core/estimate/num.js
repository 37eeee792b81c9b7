// Number reading and display shared by every estimator screen.
//
// Readers turn typed text into numbers; formats turn numbers into the Indonesian display form
// (dot between thousands, decimal comma). Money is shown as whole rupiah; quantities keep at most
// four decimals.

const RUN = /-?\d[\d.,]*/;
// "1.250" / "-12.345.678,5": dots group thousands, the comma is the decimal separator.
const ID_GROUPED = /^-?\d{1,3}(?:\.\d{3})+(?:,\d+)?$/;
const ID_GROUPED_POS = /^\d{1,3}(?:\.\d{3})+(?:,\d+)?$/;
const RP_PREFIX = /^rp\.?\s*/i;

function count(s, ch) {
  let n = 0;
  for (let i = 0; i < s.length; i++) if (s[i] === ch) n++;
  return n;
}

/**
 * General reader (coefficients, percentages, settings, imported cells). A number passes unchanged;
 * text gives its first numeric run, where the separator that comes last is the decimal one when
 * both occur, and a lone separator that occurs more than once groups thousands. Unreadable: 0.
 */
export function num(x) {
  if (typeof x === 'number') return Number.isFinite(x) ? x : 0;
  if (x == null) return 0;
  const m = RUN.exec(String(x));
  if (!m) return 0;
  let s = m[0];
  const commas = count(s, ',');
  const dots = count(s, '.');
  if (commas && dots) {
    if (s.lastIndexOf(',') > s.lastIndexOf('.')) s = s.replace(/\./g, '').replace(/,/g, '.');
    else s = s.replace(/,/g, '');
  } else if (commas) {
    s = commas > 1 ? s.replace(/,/g, '') : s.replace(',', '.');
  } else if (dots > 1) {
    s = s.replace(/\./g, '');
  }
  const v = parseFloat(s);
  return Number.isFinite(v) ? v : 0;
}

function grouped(s) {
  return parseFloat(s.replace(/\./g, '').replace(',', '.'));
}

/** Reader for volumes and quantities: "1.250" is one thousand two hundred and fifty. */
export function numID(x) {
  if (typeof x === 'string') {
    const s = x.trim();
    if (ID_GROUPED.test(s)) return grouped(s);
  }
  return num(x);
}

/** Reader for prices: like `numID`, after an optional leading "Rp" / "Rp.". */
export function rpNum(x) {
  if (typeof x === 'string') {
    const s = x.trim().replace(RP_PREFIX, '');
    if (ID_GROUPED_POS.test(s)) return grouped(s);
    return num(s);
  }
  return num(x);
}

/**
 * `x` rounded to `d` decimals from its decimal notation, so that 1.005 gives 1.01 and not the
 * 1.00 of the binary product; an exact half goes up.
 */
export function roundTo(x, d) {
  if (!Number.isFinite(x)) return 0;
  const s = String(x);
  if (s.includes('e')) {
    const m = 10 ** d;
    return Math.round(x * m) / m;
  }
  return Number(Math.round(Number(s + 'e' + d)) + 'e-' + d);
}

function thousands(intDigits) {
  return intDigits.replace(/\B(?=(\d{3})+(?!\d))/g, '.');
}

// Display of a rounded value: sign, grouped or plain integer part, comma and the decimals that are
// not trailing zeros.
function show(v, decimals, group) {
  const r = roundTo(v, decimals);
  if (r === 0) return '0';
  const neg = r < 0;
  const [ip, fp = ''] = Math.abs(r).toFixed(decimals).split('.');
  const frac = fp.replace(/0+$/, '');
  return (neg ? '-' : '') + (group ? thousands(ip) : ip) + (frac ? ',' + frac : '');
}

function numeric(v) {
  if (typeof v === 'number') return Number.isFinite(v) ? v : null;
  if (typeof v === 'string' && v.trim() !== '') {
    const n = Number(v);
    return Number.isFinite(n) ? n : null;
  }
  return null;
}

/** Money: "Rp " and the whole rupiah with dots between thousands (Rp 1.250.000). */
export function rp(n) {
  return 'Rp ' + show(Number(n) || 0, 0, true);
}

/**
 * Money that may carry sen (unit prices, basic prices, analysis lines): whole amounts as `rp`,
 * others with both decimals (Rp 70.624,37; Rp 1.250,50).
 */
export function rps(n) {
  const r = roundTo(Number(n) || 0, 2);
  if (Number.isInteger(r)) return rp(r);
  const [ip, fp] = Math.abs(r).toFixed(2).split('.');
  return `Rp ${r < 0 ? '-' : ''}${thousands(ip)},${fp}`;
}

/** Quantities, coefficients, volumes: at most 4 decimals, dot thousands, decimal comma. */
export function fq(n) {
  return show(Number(n) || 0, 4, true);
}

/** Exactly `d` decimals with a decimal comma and dot thousands (weights: "12,50"). */
export function fxd(n, d) {
  const r = roundTo(Number(n) || 0, d);
  const [ip, fp] = Math.abs(r).toFixed(d).split('.');
  return (r < 0 ? '-' : '') + thousands(ip) + (fp ? ',' + fp : '');
}

/** The value put back into an input box: at most 4 decimals, no thousands dots; "" when empty. */
export function fmtIn(v) {
  const n = numeric(v);
  return n == null ? '' : show(n, 4, false);
}

/**
 * Coefficients in analyses: to their significant digits (0,00016, not 0,0002): four decimals, more
 * for small values so that three significant digits show; no thousands dots; "" when empty.
 */
export function fcoef(v) {
  const n = numeric(v);
  if (n == null) return '';
  const a = Math.abs(n);
  const d = a > 0 && a < 0.1 ? Math.min(12, 2 - Math.floor(Math.log10(a))) : 4;
  return show(n, Math.max(4, d), false);
}

/**
 * Whether typed text is a number a reader takes whole (digits with dots and at most one comma,
 * an optional sign), so that text such as "abc" or "12 m" is refused instead of read as 0 or 12.
 * Empty text is not a number.
 */
export function isNumText(x) {
  const s = String(x ?? '').trim();
  return /^[-+]?[\d.]*\d[\d.]*(,\d*)?$/.test(s) || /^[-+]?[\d.]*,\d+$/.test(s);
}

/**
 * A factor typed in the BIM workspace: every point is dropped and a comma is the decimal sign
 * ("0,05" is 0.05, "1.000" and "1.5" are 1000 and 15); null for text that is no number or is
 * negative.
 */
export function readFactor(x) {
  const s = String(x ?? '').trim().replace(/\./g, '').replace(',', '.');
  if (!/^(\d+\.?\d*|\.\d+)$/.test(s)) return null;
  return Number(s);
}

/** Price inputs: dot thousands, decimal comma, at most 2 decimals; "" when empty. */
export function fmtRp(v) {
  const n = numeric(v);
  return n == null ? '' : show(n, 2, true);
}
