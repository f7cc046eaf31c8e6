; 硬件实验十三 微机打印机
; 入口 0280H，结束于 TABLE_END 处的死循环。
; 作用：通过 8255（U1，8000H）向微型打印机打印一张数表：00H 到 1FH 的十六进制数，每行 8 个，
;       以空格分开，共 4 行。接线和打印方法同实验十二。
; 器件：8255 U1，打印机。
; 观察：运行，看实验箱窗口的打印纸。
;
; Hardware experiment 13: a micro printer.
; Entry 0280H; ends in the loop at TABLE_END.
; Prints a table through the 8255 (U1, 8000H): the hexadecimal numbers 00 to 1F, eight to a
; line with blanks between, four lines. Wired and printed as in experiment 12.
; Devices: 8255 U1, the printer. To watch: run and read the printer's paper.

        NAME    TABLE
        PUBLIC  TABLE_MAIN
        EXTRN   CODE (PRINT_INIT, PRINT_CHAR)

        CSEG    AT 2C00H
TABLE_MAIN:
        MOV     SP,#5FH
        LCALL   PRINT_INIT
        MOV     R2,#0           ; the number
TABLE_NEXT:
        MOV     A,R2
        SWAP    A
        LCALL   TABLE_DIGIT
        MOV     A,R2
        LCALL   TABLE_DIGIT
        INC     R2
        MOV     A,R2
        ANL     A,#07H
        JZ      TABLE_LINE_END
        MOV     A,#' '
        LCALL   PRINT_CHAR
        SJMP    TABLE_NEXT
TABLE_LINE_END:
        MOV     A,#0DH
        LCALL   PRINT_CHAR
        MOV     A,#0AH
        LCALL   PRINT_CHAR
        CJNE    R2,#20H,TABLE_NEXT
TABLE_END:
        SJMP    TABLE_END

; TABLE_DIGIT: prints A's low nibble as a hexadecimal digit.
TABLE_DIGIT:
        ANL     A,#0FH
        MOV     DPTR,#TABLE_HEX
        MOVC    A,@A+DPTR
        LJMP    PRINT_CHAR

TABLE_HEX:
        DB      '0123456789ABCDEF'

        END
