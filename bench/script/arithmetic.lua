local acc = 0
for i = 0, 999999 do
    acc = acc + i * 3 % 7
end
return acc
