import { launch } from './browser.mjs';
const { context, close } = await launch();
const page = context.pages()[0] || await context.newPage();
page.on('console', m => console.log('console:', m.text().slice(0, 200)));
page.on('pageerror', e => console.log('pageerror:', e.message));
await page.goto(process.argv[2] || 'http://127.0.0.1:8093/');
await page.waitForTimeout(Number(process.argv[3] || 8000));
await page.screenshot({ path: '/tmp/h29-smoke.png' });
await close();
