// Our STEP reader on broken input: a clear message or a defined skip, never a crash or a hang.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { stepIndex, stepArgs, stepText, attributeReader, StepError, STEP_MSG } from '../../../../ui/bim/core/step-file.js';

const enc = (s) => new TextEncoder().encode(s);
const file = (data) => enc(`ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n${data}\nENDSEC;\nEND-ISO-10303-21;\n`);
const code = () => 7;

/**
 * Ids of the indexed entities, and each one's attributes or the message of its failure. Reading
 * them one attribute at a time gives the same, or fails with the same message.
 */
function read(bytes) {
  const ix = stepIndex(bytes);
  const single = attributeReader(bytes, ix, code);
  const out = new Map();
  const outcome = (f) => {
    try {
      return f();
    } catch (e) {
      assert.ok(e instanceof StepError, e.stack);
      return e.message;
    }
  };
  for (let k = 0; k < ix.count; k++) {
    const whole = outcome(() => stepArgs(bytes, ix, k, code));
    const n = Array.isArray(whole) ? whole.length : 1;
    const alone = outcome(() => Array.from({ length: n }, (_, i) => single.get(k, i)));
    assert.deepEqual(alone, whole, `#${ix.ids[k]} read one attribute at a time`);
    out.set(ix.ids[k], whole);
  }
  return out;
}

test('a file broken in its structure stops the reading with the reason', () => {
  const cases = [
    ['unterminated string', file("#1=IFCX(1);\n#2=IFCX('open,$);\n#3=IFCX(2);").subarray(0, -40), STEP_MSG.unterminatedString('baris 7')],
    ['unterminated comment', file('#1=IFCX(1);\n/* no end\n#2=IFCX(2);'), STEP_MSG.unterminatedComment('baris 7')],
    ['truncated in the middle of a line', enc("ISO-10303-21;\nDATA;\n#1=IFCX(1);\n#2=IFCX((1.,2."), STEP_MSG.truncated('baris 4')],
  ];
  for (const [name, bytes, msg] of cases) {
    assert.throws(() => stepIndex(bytes), (e) => e instanceof StepError && e.message === msg, name);
  }
  // No data section, or nothing but blanks after the last line: simply no entities, or all of them.
  assert.equal(stepIndex(enc("ISO-10303-21;\nHEADER;\nENDSEC;\nEND-ISO-10303-21;\n")).count, 0);
  assert.equal(stepIndex(enc('ISO-10303-21;\nDATA;\n#1=IFCX(1);\n  \n')).count, 1);
});

test('broken entities: skipped when their header is broken, a message naming them when read', () => {
  const bad = (id, why) => STEP_MSG.badLine(id, why);
  const got = read(file([
    '#1=IFCX(#,$);',
    '#2=IFCX((1,2);',
    '#3=IFCX(@);',
    '#4=IFCX(.T);',
    '#5=IFCX(IFCLABEL);',
    `#6=IFCX(${'('.repeat(40)}1${')'.repeat(40)});`,
    '#7=IFCX(1) 2;',
    '#8=IFCX(-);',
    '#abc=IFCX(1);',
    '#9 IFCX(1);',
    '#10=(IFCA(1)IFCB(2));',
    '#11=IFCX(#10,$);',
    '#0=IFCX(1);',
  ].join('\n')));
  assert.deepEqual([...got.keys()], [1, 2, 3, 4, 5, 6, 7, 8, 11]);
  assert.equal(got.get(1), bad(1, 'rujukan "#" tanpa nomor'));
  assert.equal(got.get(2), bad(2, 'tanda kurung tidak seimbang'));
  assert.equal(got.get(3), bad(3, 'nilai tidak dikenal ("@")'));
  assert.equal(got.get(4), bad(4, 'enumerasi tanpa titik penutup'));
  assert.equal(got.get(5), bad(5, 'nilai bertipe tanpa tanda kurung'));
  assert.equal(got.get(6), bad(6, 'daftar bersarang terlalu dalam'));
  assert.equal(got.get(7), bad(7, 'tanda kurung tidak seimbang'));
  assert.equal(got.get(8), bad(8, 'nilai tidak dikenal ("-")'));
  assert.deepEqual(got.get(11), [{ type: 5, value: 10 }, null]);
});

test('huge lines of slashes, texts, escapes, names and nesting stay fast and never overflow', () => {
  const many = 200000;
  const t0 = Date.now();
  const got = read(file([
    `#1=IFCX((${"'a/b',".repeat(many)}'z'));`,
    `#2=IFCX('${'\\X2\\00E'.repeat(many)}');`,
    `#3=IFCX(${'9'.repeat(many)});`,
    `#4=${'A'.repeat(many)}(1);`,
    `#5=IFCX(${'IFCY('.repeat(many)}1${')'.repeat(many)});`,
    `#6=IFCX(${'/ '.repeat(many)}1);`,
  ].join('\n')));
  assert.equal(got.get(1)[0].length, many + 1);
  assert.equal(got.get(2)[0].value, '\\X2\\00E'.repeat(many));
  assert.equal(got.get(3)[0].type, 10);
  assert.equal(got.has(4), false, 'a class name that long is no class name');
  assert.equal(got.get(5), STEP_MSG.badLine(5, 'daftar bersarang terlalu dalam'));
  assert.equal(got.get(6), STEP_MSG.badLine(6, 'nilai tidak dikenal ("/")'));
  assert.ok(Date.now() - t0 < 20000, 'linear in the size of the file');
});

test('binary junk and huge instance numbers neither crash nor hang the index', () => {
  const junk = Uint8Array.from({ length: 200000 }, (_, i) => (i * 7919 + 13) % 256).filter((b) => b !== 39 && b !== 47);
  const bytes = new Uint8Array([...file('#1=IFCX(1);'), ...junk, ...enc(';')]);
  const ix = stepIndex(bytes);
  assert.ok(ix.count >= 1);
  // Numbers beyond 32 bits wrap as the IFC library wraps them, so references still meet.
  const big = file('#99999999999=IFCX(1);\n#2=IFCX(#99999999999);');
  const got = read(big);
  assert.deepEqual(got.get(2), [{ type: 5, value: 99999999999 % 2 ** 32 }]);
  assert.deepEqual(got.get(99999999999 % 2 ** 32), [{ type: 10, value: 1 }]);
});

test('text escapes: the standard ones decoded, unknown or incomplete ones kept as written', () => {
  const cases = [
    ['plain', 'plain'],
    ["it''s", "it's"],
    ['a\\\\b', 'a\\b'],
    ['\\S\\a', '\u00e1'],
    ['\\X\\E9t\\X\\e9', '\u00e9t\u00e9'],
    ['\\X2\\00E900E8\\X0\\!', '\u00e9\u00e8!'],
    ['\\X4\\0001F600\\X0\\', '\u{1F600}'],
    ['\\PA\\caf\\S\\i', 'caf\u00e9'],
    ['C:\\Temp\\x', 'C:\\Temp\\x'],
    ['\\Q\\x', '\\Q\\x'],
    ['\\X2\\00E', '\\X2\\00E'],
    ['\\X2\\00E\\X0\\', '\\X2\\00E\\X0\\'],
    ['\\X\\G1', '\\X\\G1'],
    ['end\\', 'end\\'],
  ];
  for (const [raw, want] of cases) assert.equal(stepText(raw), want, raw);
  // Raw bytes of a text: UTF-8 when they are UTF-8, else ISO 8859-1 (older exporters).
  const head = enc("ISO-10303-21;\nDATA;\n#1=IFCX('caf\u00e9');\n#2=IFCX('caf");
  const got = read(new Uint8Array([...head, 0xe9, ...enc("');\nENDSEC;\n")]));
  assert.deepEqual(got.get(1), [{ type: 1, value: 'caf\u00e9' }]);
  assert.deepEqual(got.get(2), [{ type: 1, value: 'caf\u00e9' }]);
});
