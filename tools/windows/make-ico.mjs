// Joins the program's PNG icons into one Windows icon file (each image kept as PNG, which
// Windows reads since Vista): the program's own icon, the installer's and the project files'.
//   node tools/windows/make-ico.mjs <out.ico> <png>...
import { readFileSync, writeFileSync } from 'node:fs';

const [out, ...pngs] = process.argv.slice(2);
const images = pngs.map((file) => {
  const data = readFileSync(file);
  // The PNG header chunk holds width and height at bytes 16 and 20.
  return { data, width: data.readUInt32BE(16), height: data.readUInt32BE(20) };
});
const head = Buffer.alloc(6 + 16 * images.length);
head.writeUInt16LE(0, 0);
head.writeUInt16LE(1, 2); // an icon
head.writeUInt16LE(images.length, 4);
let offset = head.length;
images.forEach((img, i) => {
  const at = 6 + 16 * i;
  head[at] = img.width >= 256 ? 0 : img.width; // 0 stands for 256
  head[at + 1] = img.height >= 256 ? 0 : img.height;
  head.writeUInt16LE(1, at + 4); // colour planes
  head.writeUInt16LE(32, at + 6); // bits per pixel
  head.writeUInt32LE(img.data.length, at + 8);
  head.writeUInt32LE(offset, at + 12);
  offset += img.data.length;
});
writeFileSync(out, Buffer.concat([head, ...images.map((img) => img.data)]));
