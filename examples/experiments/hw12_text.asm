; 硬件实验十二 通用打印机
; 入口 0240H，结束于 TEXT_END 处的死循环。
; 作用：通过 8255（U1，8000H）向打印机打印一行字：PA 送字符，PC0 发 /STROBE 负脉冲，PC7 读
;       BUSY，打印机忙时等待。打印“CORVEL LAB PRINTER”，回车换行。
; 器件：8255 U1，打印机。
; 观察：运行，看实验箱窗口的打印纸（workbench-cli 的 board 命令的 printer 一行）。
;
; Hardware experiment 12: a general-purpose printer.
; Entry 0240H; ends in the loop at TEXT_END.
; Prints a line through the 8255 (U1, 8000H): port A carries the character, PC0 pulses /STROBE
; low and PC7 reads BUSY, waited for while the printer is busy. Prints "CORVEL LAB PRINTER" and
; a new line. Devices: 8255 U1, the printer. To watch: run and read the printer's paper.

        NAME    TEXT
        PUBLIC  TEXT_MAIN
        EXTRN   CODE (PRINT_INIT, PRINT_CHAR)

        CSEG    AT 2B00H
TEXT_MAIN:
        MOV     SP,#5FH
        LCALL   PRINT_INIT
        MOV     R2,#0           ; the next character's index
TEXT_NEXT:
        MOV     A,R2
        MOV     DPTR,#TEXT_LINE
        MOVC    A,@A+DPTR
        JZ      TEXT_END
        LCALL   PRINT_CHAR
        INC     R2
        SJMP    TEXT_NEXT
TEXT_END:
        SJMP    TEXT_END

TEXT_LINE:
        DB      'CORVEL LAB PRINTER', 0DH, 0AH, 0

        END
