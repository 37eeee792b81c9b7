import { test } from 'node:test';
import assert from 'node:assert/strict';
import { suggestName, baseName, dirName, rp } from '../../../ui/shell/format.js';

test('the file name suggested for a project title', () => {
  const cases = [
    ['Rumah: Blok A/12', 'Rumah Blok A 12.tarumesa'],
    ['Gudang  \\\\ "Baru" <2026>?', 'Gudang Baru 2026.tarumesa'],
    ['a|b*c', 'a b c.tarumesa'],
    ['Baris\tsatu\nbaris dua', 'Baris satu baris dua.tarumesa'],
    ['', 'Proyek Tarumesa.tarumesa'],
    ['  ::  ', 'Proyek Tarumesa.tarumesa'],
    [null, 'Proyek Tarumesa.tarumesa'],
    ['x'.repeat(100), 'x'.repeat(80) + '.tarumesa'],
  ];
  for (const [title, want] of cases) assert.equal(suggestName(title), want, JSON.stringify(title));
});

test('base name and folder of POSIX and Windows paths', () => {
  const cases = [
    ['/home/budi/Rumah.tarumesa', 'Rumah.tarumesa', '/home/budi'],
    ['C:\\Proyek\\Gedung A.tarumesa', 'Gedung A.tarumesa', 'C:\\Proyek'],
    ['/Rumah.tarumesa', 'Rumah.tarumesa', '/'],
    ['Rumah.tarumesa', 'Rumah.tarumesa', ''],
  ];
  for (const [path, base, dir] of cases) {
    assert.equal(baseName(path), base, path);
    assert.equal(dirName(path), dir, path);
  }
});

test('money is whole rupiah with dots between thousands', () => {
  assert.equal(rp(1250000.6), 'Rp 1.250.001');
  assert.equal(rp(0), 'Rp 0');
});
