// Labour components: the circular names its labour; the program prices it by a few labour codes.

/** The labour codes, in code order: [code, name, unit]. */
export const LABOUR = [
  ['L.01', 'Pekerja', 'OH'],
  ['L.02', 'Tukang', 'OH'],
  ['L.03', 'Kepala tukang', 'OH'],
  ['L.04', 'Mandor', 'OH'],
  ['L.05', 'Juru ukur', 'OH'],
  ['L.06', 'Pembantu juru ukur', 'OH'],
  ['L.12c', 'Tenaga ahli muda', 'OH'],
  ['L.12d', 'Tenaga ahli pratama', 'OH'],
  ['L.14b', 'Tenaga terampil operator', 'OH'],
  ['L.15', 'Tenaga kerja lainnya', 'OH'],
];

// Working hours in one person-day: analyses that count labour in person-hours (OJ) are brought to OH.
export const HOURS_PER_DAY = 7;

const RULES = [
  [/^pekerja$/, 'L.01', false],
  [/^tukang$/, 'L.02', false],
  [/^tukang\b/, 'L.02', true],
  [/^kepala ?tukang$/, 'L.03', false],
  [/^kepala ?tukang\b/, 'L.03', true],
  [/^mandor$/, 'L.04', false],
  [/^juru ukur$/, 'L.05', false],
  [/^pembantu juru ukur$/, 'L.06', false],
  [/^tenaga ahli muda$/, 'L.12c', false],
  [/^tenaga ahli pratama$/, 'L.12d', false],
  [/^tenaga terampil operator$/, 'L.14b', false],
];

/**
 * Maps a printed labour name to {code, label}. The label keeps the trade ("Tukang Kayu",
 * "Kepala Tukang Tanam") and is absent when the name is the code's own name.
 */
export function labourOf(printed) {
  const label = printed
    .replace(/\*\)/g, ' ')
    .replace(/\s+/g, ' ')
    .replace(/\s*\/\s*/g, '/')
    .replace(/^KepalaTukang/i, 'Kepala Tukang')
    .trim();
  const key = label.toLowerCase();
  for (const [re, code, labelled] of RULES) {
    if (re.test(key)) return labelled ? { code, label } : { code };
  }
  return { code: 'L.15', label };
}

/** Coefficient in person-days: person-hours (OJ) are divided by the working hours of a day. */
export function toPersonDays(coef, unit) {
  return /^oj$/i.test(unit.trim()) ? coef / HOURS_PER_DAY : coef;
}
