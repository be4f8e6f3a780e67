#!/usr/bin/env python3
# Groups the allocation stacks a benchmark printed with FISH_ALLOC_TRACE=1
# by their first game and engine functions and lists the busiest.
#   FISH_ALLOC_TRACE=1 bench/view/view_bench 2> trace.txt
#   bench/support/alloc_sites.py trace.txt [PROGRAM-NAME]   (from the same directory)
import re,subprocess,sys,collections
lines=open(sys.argv[1]).read().split('\n')
prog=sys.argv[2] if len(sys.argv)>2 else '_bench'
blocks=[];cur=None
for l in lines:
    if l.startswith('--- '):
        cur=[int(l.split()[1]),[]];blocks.append(cur)
    elif cur is not None:
        m2=re.match(r'(\S+)\(\+(0x[0-9a-f]+)\)',l)
        if m2 and prog in m2.group(1): cur[1].append((m2.group(1),m2.group(2)))
cache={}
def res(b,off):
    k=(b,off)
    if k not in cache:
        cache[k]=subprocess.run(['addr2line','-f','-C','-e',b,hex(int(off,16)-1)],capture_output=True,text=True).stdout.split('\n')[0]
    return cache[k]
agg=collections.Counter()
for cnt,fr in blocks:
    names=[re.sub(r'\(.*','',res(b,o)) for b,o in fr[:7]]
    names=[n for n in names if not n.startswith('std::') and not n.startswith('void std::')]
    agg[' < '.join(names[:4])]+=cnt
tot=sum(agg.values())
print('total',tot)
for k,v in agg.most_common(60): print(v,k[:260])
