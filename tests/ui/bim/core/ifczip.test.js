import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  unzipIfc, isZip, ZIP_NO_DIR, ZIP_BROKEN, ZIP_BAD_DATA, ZIP_METHOD, ZIP_ENCRYPTED, ZIP_NO_IFC, ZIP_TOO_BIG,
} from '../../../../ui/bim/core/ifczip.js';
import { zip } from '../../../fixtures/ifc/zip.js';

const IFC = ['ISO-10303-21;', 'DATA;', ...Array.from({ length: 400 }, (_, i) => `#${i}=IFCWALL('${(i * 7919).toString(36)}',${(i * 0.37).toFixed(3)});`), 'END-ISO-10303-21;'].join('\n');
const text = (u8) => Buffer.from(u8).toString('latin1');

test('the first .ifc entry comes out, stored or deflated, whatever comes before it', async () => {
  const cases = [
    [[{ name: 'model.ifc', data: IFC }], 'model.ifc'],
    [[{ name: 'model.IFC', data: IFC, method: 0 }], 'model.IFC'],
    [[{ name: 'baca.txt', data: 'halo' }, { name: 'dir/Rumah.Ifc', data: IFC }, { name: 'b.ifc', data: 'lain' }], 'dir/Rumah.Ifc'],
  ];
  for (const [entries, name] of cases) {
    const u8 = new Uint8Array(zip(entries));
    assert.ok(isZip(u8));
    const out = await unzipIfc(u8);
    assert.equal(out.name, name);
    assert.equal(text(out.bytes), IFC);
  }
  // A trailing archive comment still lets the directory be found.
  const plain = zip([{ name: 'a.ifc', data: IFC }]);
  const commented = Buffer.concat([plain, Buffer.from('catatan arsip')]);
  commented.writeUInt16LE(13, plain.length - 2);
  assert.equal(text((await unzipIfc(new Uint8Array(commented))).bytes), IFC);
});

test('malformed archives fail with a message for the user and never read outside the file', async () => {
  const good = zip([{ name: 'a.ifc', data: IFC }]);
  const garbage = Buffer.from(good);
  garbage.fill(0xab, 60, good.length - 120); // inside the deflated data
  // The central header decides the method; the local one is not trusted.
  const method12 = zip([{ name: 'a.ifc', data: IFC, method: 0 }]);
  method12.writeUInt16LE(12, method12.indexOf(Buffer.from([0x50, 0x4b, 0x01, 0x02])) + 10);
  const cases = [
    ['no directory at all', Buffer.from('PK\x03\x04 not really a zip file'), ZIP_NO_DIR],
    ['cut before the directory', good.subarray(0, good.length - 30), ZIP_NO_DIR],
    ['directory offset past the end', zip([{ name: 'a.ifc', data: IFC }], { dirOffset: 1e9 }), ZIP_BROKEN],
    ['more entries than headers', zip([{ name: 'a.txt', data: 'x' }], { count: 5 }), ZIP_BROKEN],
    ['local header past the end', zip([{ name: 'a.ifc', data: IFC, local: good.length + 10 }]), ZIP_BROKEN],
    ['local offset not at a header', zip([{ name: 'a.ifc', data: IFC, local: 7 }]), ZIP_BROKEN],
    ['compressed size past the end', zip([{ name: 'a.ifc', data: IFC, csize: 1e8 }]), ZIP_BROKEN],
    ['ZIP64 sizes', zip([{ name: 'a.ifc', data: IFC, csize: 0xffffffff, usize: 0xffffffff }]), ZIP_BROKEN],
    ['stored with sizes that differ', zip([{ name: 'a.ifc', data: IFC, method: 0, usize: 10 }]), ZIP_BROKEN],
    ['another method', method12, ZIP_METHOD],
    ['encrypted', zip([{ name: 'a.ifc', data: IFC, flags: 1 }]), ZIP_ENCRYPTED],
    ['no .ifc entry', zip([{ name: 'a.ifcxml', data: IFC }, { name: 'ifc', data: IFC }]), ZIP_NO_IFC],
    ['deflated data that is garbage', garbage, ZIP_BAD_DATA],
    ['inflates beyond its declared size', zip([{ name: 'a.ifc', data: IFC, usize: 100 }]), ZIP_BAD_DATA],
    ['inflates short of its declared size', zip([{ name: 'a.ifc', data: IFC, usize: IFC.length + 1 }]), ZIP_BAD_DATA],
    ['declared beyond the cap', zip([{ name: 'a.ifc', data: IFC }]), ZIP_TOO_BIG, { maxSize: 1000 }],
  ];
  for (const [what, bytes, msg, opts] of cases) {
    await assert.rejects(unzipIfc(new Uint8Array(bytes), opts), { message: msg }, what);
  }
});
