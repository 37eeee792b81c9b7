// Amount in Indonesian words and Roman numerals.

const ONES = ['', 'satu', 'dua', 'tiga', 'empat', 'lima', 'enam', 'tujuh', 'delapan', 'sembilan',
  'sepuluh', 'sebelas'];

function words(n) {
  if (n < 12) return ONES[n];
  if (n < 20) return words(n - 10) + ' belas';
  if (n < 100) return words(Math.floor(n / 10)) + ' puluh ' + words(n % 10);
  if (n < 200) return 'seratus ' + words(n - 100);
  if (n < 1000) return words(Math.floor(n / 100)) + ' ratus ' + words(n % 100);
  if (n < 2000) return 'seribu ' + words(n - 1000);
  if (n < 1e6) return words(Math.floor(n / 1000)) + ' ribu ' + words(n % 1000);
  if (n < 1e9) return words(Math.floor(n / 1e6)) + ' juta ' + words(n % 1e6);
  if (n < 1e12) return words(Math.floor(n / 1e9)) + ' miliar ' + words(n % 1e9);
  return words(Math.floor(n / 1e12)) + ' triliun ' + words(n % 1e12);
}

/**
 * The amount in words followed by "rupiah", for the whole rupiah of `n` ("Seratus lima puluh
 * ribu rupiah"). A negative amount reads with "Minus" in front; anything that is not a number
 * reads as zero.
 */
export function terbilang(n) {
  const x = Number(n);
  const v = Number.isFinite(x) ? Math.floor(Math.abs(x)) : 0;
  const neg = Number.isFinite(x) && x <= -1;
  let t = v === 0 ? 'nol' : words(v);
  if (neg) t = 'minus ' + t;
  t = t.replace(/\s+/g, ' ').trim();
  return t[0].toUpperCase() + t.slice(1) + ' rupiah';
}

const ROMAN = [[1000, 'M'], [900, 'CM'], [500, 'D'], [400, 'CD'], [100, 'C'], [90, 'XC'], [50, 'L'],
  [40, 'XL'], [10, 'X'], [9, 'IX'], [5, 'V'], [4, 'IV'], [1, 'I']];

/** Roman numeral of a positive integer (section numbers); "" for anything below 1. */
export function ROM(n) {
  let v = Math.floor(Number(n) || 0);
  let s = '';
  for (const [val, sym] of ROMAN) {
    while (v >= val) {
      s += sym;
      v -= val;
    }
  }
  return s;
}
