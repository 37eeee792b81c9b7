// The guard of the number fields that feed the calculation: no minus sign, and no committed text
// without a digit. Which fields are guarded and how they are flagged is the page's part.

export const NEG_VOL = 'Angka negatif tidak diterima. Untuk volume pengurang, centang kolom (−) Kurangi.';
export const NEG = 'Angka negatif tidak diterima.';

/** The text without any minus sign ("-", "−"), or null when it has none. */
export function withoutMinus(text) {
  const s = String(text ?? '');
  return /[-−]/.test(s) ? s.replace(/[-−]/g, '') : null;
}

/** Whether a committed text is refused: not empty (after trimming) and without any digit. */
export const notNumber = (text) => {
  const s = String(text ?? '').trim();
  return s !== '' && !/\d/.test(s);
};

/** The message of a refused commit. */
export const notNumberMsg = (text) => `“${String(text ?? '').trim()}” bukan angka. Nilai sebelumnya dipertahankan.`;
